// The local message tree of the message editor: the root "Local Messages", folders with a
// closed or open folder picture and messages with a message picture (all drawn here),
// texts in a fixed-pitch font with the data item positions as coloured digits. Each item
// carries its path as its accessible description. Enter, Delete and the clipboard keys
// are handed to the editor.
#pragma once

#include <QIcon>
#include <QTreeWidget>
#include <string>
#include <vector>

namespace vq {

class CTreeCtrlEx : public QTreeWidget {
    Q_OBJECT

public:
    struct Entry {
        int parent = 0;  // the index of the item it hangs under (the root: -1)
        bool folder = false;
        std::string stored;  // the text in stored form
    };

    explicit CTreeCtrlEx(QWidget* parent);

    static QIcon FolderPicture(bool open);
    static QIcon MessagePicture();

    // Shows the entries (index 0 the root) with current as the current item, scrolled into
    // view, without a selection signal. The same shape is shown again in place, keeping
    // what is open and touching only the entries that changed.
    void SetEntries(const std::vector<Entry>& entries, int current);
    // The index of the item, -1 for none.
    int IndexOf(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* ItemAt(int index) const;
    int CurrentIndex() const { return IndexOf(currentItem()); }
    // "Local Messages/Setup/Speed 111": the texts from the root down.
    QString Path(int index) const;

signals:
    void EnterPressed();
    void DeletePressed();
    void CutPressed();
    void CopyPressed();
    void PastePressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    static QIcon DrawFolder(bool open);
    void Rebuild(const std::vector<Entry>& entries);
    // The entry at index hangs (directly or further down) under the one at ancestor.
    bool IsBelow(std::size_t index, std::size_t ancestor) const;
    void ShowEntry(QTreeWidgetItem* item, const Entry& entry);
    void ShowPicture(QTreeWidgetItem* item);

    std::vector<Entry> entries_;
    std::vector<QTreeWidgetItem*> items_;
};

}  // namespace vq
