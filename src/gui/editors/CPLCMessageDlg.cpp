/*
 * Keeps the message editor's four address fields in one array, so the named getters and Show
 * operations reduce to an item number: 1 to 3 for the data, 4 for the decimal point. User edits
 * are reported to the base as they happen.
 */
#include "CPLCMessageDlg.h"

#include <QLineEdit>

#include "model/TVQTag.h"

namespace vq {

CPLCMessageDlg::CPLCMessageDlg(TVQProject& project, QWidget* parent) : CMessageDlg(project, parent) {
    for (int item = 1; item <= 4; ++item) {
        auto* field = new QLineEdit(this);
        fields_[static_cast<std::size_t>(item - 1)] = field;
        PlaceAddressField(item, field);
        // textEdited fires for the user's typing but not for setText(), so Show() doesn't report
        // an edit. The item is captured by value because the loop variable is gone by then.
        connect(field, &QLineEdit::textEdited, this,
                [this, item](const QString& text) { AddressEdited(item, !text.isEmpty()); });
    }
    Open();
}

std::string CPLCMessageDlg::Entered(int item) const { return Field(item)->text().toStdString(); }

void CPLCMessageDlg::Show(int item, const TVQTag& tag) { Field(item)->setText(QString::fromStdString(tag.Address())); }

std::string CPLCMessageDlg::GetData1Address() const { return Entered(1); }
std::string CPLCMessageDlg::GetData2Address() const { return Entered(2); }
std::string CPLCMessageDlg::GetData3Address() const { return Entered(3); }
std::string CPLCMessageDlg::GetDecimalPointAddress() const { return Entered(4); }
void CPLCMessageDlg::ShowData1Tag(const TVQTag& tag) { Show(1, tag); }
void CPLCMessageDlg::ShowData2Tag(const TVQTag& tag) { Show(2, tag); }
void CPLCMessageDlg::ShowData3Tag(const TVQTag& tag) { Show(3, tag); }
void CPLCMessageDlg::ShowDecimalPointTag(const TVQTag& tag) { Show(4, tag); }

}  // namespace vq
