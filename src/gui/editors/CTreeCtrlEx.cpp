#include "CTreeCtrlEx.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSignalBlocker>
#include <utility>

#include "CListBoxEx.h"
#include "CParsedRichEdit.h"
#include "editors/TVQMessageEditingText.h"

namespace vq {

namespace {

constexpr int kIndexRole = Qt::UserRole + 2;
constexpr int kFolderRole = Qt::UserRole + 3;
constexpr int kPictureRole = Qt::UserRole + 4;
// The picture an item shows (0: none yet).
constexpr int kMessagePicture = 1;
constexpr int kClosedFolderPicture = 2;
constexpr int kOpenFolderPicture = 3;
constexpr int kPictureSize = 16;

QPixmap Picture(const std::function<void(QPainter&)>& draw) {
    QPixmap picture(kPictureSize, kPictureSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return picture;
}

}  // namespace

CTreeCtrlEx::CTreeCtrlEx(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setFont(CParsedRichEdit::FixedFont());
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new CListBoxEx::Delegate(this));
    setContextMenuPolicy(Qt::CustomContextMenu);
    setIconSize(QSize(kPictureSize, kPictureSize));
    // Every line has the height of the first: the tree need not measure each.
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemExpanded, this, &CTreeCtrlEx::ShowPicture);
    connect(this, &QTreeWidget::itemCollapsed, this, &CTreeCtrlEx::ShowPicture);
}

QIcon CTreeCtrlEx::FolderPicture(bool open) {
    // Drawn once: a tree of 256 entries shares three pictures.
    static const QIcon closedFolder = DrawFolder(false);
    static const QIcon openFolder = DrawFolder(true);
    return open ? openFolder : closedFolder;
}

QIcon CTreeCtrlEx::DrawFolder(bool open) {
    return QIcon(Picture([open](QPainter& p) {
        p.setPen(QColor(150, 110, 20));
        p.setBrush(QColor(240, 200, 80));
        QPainterPath tab;
        tab.addRoundedRect(QRectF(1.5, 2.5, 6, 3), 1, 1);
        p.drawPath(tab);
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        if (open) {
            p.setBrush(QColor(250, 225, 130));
            const QPointF lid[] = {{3.5, 7.5}, {15.5, 7.5}, {13.5, 13.5}, {1.5, 13.5}};
            p.drawPolygon(lid, 4);
        }
    }));
}

QIcon CTreeCtrlEx::MessagePicture() {
    static const QIcon picture = QIcon(Picture([](QPainter& p) {
        p.setPen(QColor(70, 70, 90));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 1.5, 10, 13));
        p.setPen(QColor(40, 80, 170));
        for (int y = 5; y <= 11; y += 3) p.drawLine(QPointF(5.5, y + 0.5), QPointF(11.5, y + 0.5));
    }));
    return picture;
}

void CTreeCtrlEx::SetEntries(const std::vector<Entry>& entries, int current) {
    // The view's own signals are held back; its selection model still tells the view, so
    // it repaints the lines whose selection changed and scrolls to the current one.
    const QSignalBlocker blockView(this);
    const bool sameShape =
        entries.size() == entries_.size() &&
        std::equal(entries.begin(), entries.end(), entries_.begin(), [](const Entry& a, const Entry& b) {
            return a.parent == b.parent && a.folder == b.folder;
        });
    if (!sameShape) {
        Rebuild(entries);
    } else {
        // Only the entries whose text changed are shown again, with the paths below them.
        const std::vector<Entry> before = std::exchange(entries_, entries);
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].stored == before[i].stored) continue;
            ShowEntry(items_[i], entries_[i]);
            for (std::size_t below = i + 1; below < entries_.size() && IsBelow(below, i); ++below)
                items_[below]->setData(0, Qt::AccessibleDescriptionRole, Path(static_cast<int>(below)));
        }
    }
    QTreeWidgetItem* item = ItemAt(current);
    if (item == nullptr) {
        setCurrentItem(nullptr);
        clearSelection();
        return;
    }
    if (currentItem() != item || !item->isSelected()) setCurrentItem(item);
    scrollToItem(item);
}

void CTreeCtrlEx::Rebuild(const std::vector<Entry>& entries) {
    clear();
    items_.clear();
    entries_ = entries;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const int parent = entries_[i].parent;
        QTreeWidgetItem* item = parent >= 0 && parent < static_cast<int>(i)
                                    ? new QTreeWidgetItem(items_[static_cast<std::size_t>(parent)])
                                    : new QTreeWidgetItem(this);
        item->setData(0, kIndexRole, static_cast<int>(i));
        items_.push_back(item);
    }
    expandAll();
    for (std::size_t i = 0; i < entries_.size(); ++i) ShowEntry(items_[i], entries_[i]);
}

bool CTreeCtrlEx::IsBelow(std::size_t index, std::size_t ancestor) const {
    int parent = entries_[index].parent;
    while (parent > static_cast<int>(ancestor)) parent = entries_[static_cast<std::size_t>(parent)].parent;
    return parent == static_cast<int>(ancestor);
}

void CTreeCtrlEx::ShowEntry(QTreeWidgetItem* item, const Entry& entry) {
    item->setText(0, QString::fromLatin1(TVQMessageEditingText::Shown(entry.stored)));
    item->setData(0, CListBoxEx::kStoredRole, QByteArray::fromStdString(entry.stored));
    item->setData(0, kFolderRole, entry.folder);
    item->setData(0, Qt::AccessibleDescriptionRole, Path(IndexOf(item)));
    ShowPicture(item);
}

void CTreeCtrlEx::ShowPicture(QTreeWidgetItem* item) {
    // An icon never compares equal: it is set only when the picture changes.
    const int picture = !item->data(0, kFolderRole).toBool()           ? kMessagePicture
                        : item->isExpanded() && item->childCount() > 0 ? kOpenFolderPicture
                                                                       : kClosedFolderPicture;
    if (item->data(0, kPictureRole).toInt() == picture) return;
    item->setData(0, kPictureRole, picture);
    item->setIcon(
        0, picture == kMessagePicture ? MessagePicture() : FolderPicture(picture == kOpenFolderPicture));
}

int CTreeCtrlEx::IndexOf(const QTreeWidgetItem* item) const {
    return item != nullptr ? item->data(0, kIndexRole).toInt() : -1;
}

QTreeWidgetItem* CTreeCtrlEx::ItemAt(int index) const {
    return index >= 0 && index < static_cast<int>(items_.size()) ? items_[static_cast<std::size_t>(index)] : nullptr;
}

QString CTreeCtrlEx::Path(int index) const {
    QStringList parts;
    // Climbs from the item to the root, putting each text in front. With parents -1, 0 and 1,
    // Path(2) visits 2, 1 and 0. A negative or too large start index gives an empty path.
    for (int i = index; i >= 0 && i < static_cast<int>(entries_.size()); i = entries_[static_cast<std::size_t>(i)].parent) {
        parts.prepend(QString::fromLatin1(TVQMessageEditingText::Shown(entries_[static_cast<std::size_t>(i)].stored)));
        // Going up, the indexes must fall; stopping when they don't keeps a self-reference or a
        // cycle from looping forever.
        if (entries_[static_cast<std::size_t>(i)].parent >= i) break;
    }
    return parts.join(QLatin1Char('/'));
}

void CTreeCtrlEx::keyPressEvent(QKeyEvent* event) {
    if (!CListBoxEx::HandOverKey(*this, *event)) QTreeWidget::keyPressEvent(event);
}

}  // namespace vq
