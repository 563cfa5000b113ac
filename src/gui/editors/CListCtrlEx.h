// A report list: one line per record in columns, grid lines, whole lines selected one at
// a time, with the clipboard commands on its right-click menu and keys (Ctrl+X, Ctrl+C,
// Ctrl+V, Delete). Its column widths are kept in a section of the user settings.
#pragma once

#include <QStringList>
#include <QTableWidget>
#include <array>
#include <string>
#include <vector>

#include "editors/TListCtrlWidth.h"

namespace vq {

class TVQSettings;

class CListCtrlEx : public QTableWidget {
    Q_OBJECT

public:
    // The widths of the columns are restored from section (settings must outlive the list).
    CListCtrlEx(const QStringList& columns, TVQSettings& settings, const std::string& section, QWidget* parent);

    // The lines, replacing those shown (the selection is not announced).
    void SetLines(const std::vector<std::vector<std::string>>& lines);
    // Selects a line (-1: none) without announcing it, and scrolls it into view.
    void SelectLine(int row);
    int SelectedLine() const;
    // Paste is offered while the clipboard holds this format.
    void SetClipboardFormat(const QString& format) { format_ = format; }
    bool CanPaste() const;

    std::vector<int> ColumnWidths() const;
    void SaveWidths() const;

signals:
    // The user selected a line (-1: the list lost its selection).
    void LineChosen(int row);
    void CutRequested();
    void CopyRequested();
    void PasteRequested();
    void DeleteRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The header tall enough for its wrapped headings.
    void FitHeaderHeight();

    TListCtrlWidth widths_;
    // The texts the cells show.
    std::vector<std::vector<std::string>> lines_;
    QString format_;
    bool showing_ = false;
};

}  // namespace vq
