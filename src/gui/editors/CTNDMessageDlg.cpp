/*
 * Gives the three data items and the decimal point of a message one selector each, kept in a
 * single array. The address getters and tag setters all reach it through Selector with item
 * numbers 1 to 4.
 */
#include "CTNDMessageDlg.h"

#include "model/TVQProject.h"
#include "model/TVQTag.h"
#include "tagmap/CMerrowCombo.h"

namespace vq {

CTNDMessageDlg::CTNDMessageDlg(TVQProject& project, QWidget* parent) : CMessageDlg(project, parent) {
    for (int item = 1; item <= 4; ++item) {
        auto* selector = new CMerrowCombo(project.CurrentTagTable(), this);
        selectors_[static_cast<std::size_t>(item - 1)] = selector;
        PlaceAddressField(item, selector);
        selector->FillTagNames();
        // Connected after filling, so filling reports no edit. Index 0 is the empty entry:
        // choosing it passes false, as does -1 for no selection, while index 3 passes true. The
        // item is captured by value because the loop variable is gone when the signal arrives.
        connect(selector, &QComboBox::currentIndexChanged, this,
                [this, item](int index) { AddressEdited(item, index > 0); });
    }
    Open();
}

void CTNDMessageDlg::Show(int item, const TVQTag& tag) { Selector(item)->SelectTagName(tag.TagName()); }

std::string CTNDMessageDlg::GetData1Address() const { return Selector(1)->EnteredAddress(); }
std::string CTNDMessageDlg::GetData2Address() const { return Selector(2)->EnteredAddress(); }
std::string CTNDMessageDlg::GetData3Address() const { return Selector(3)->EnteredAddress(); }
std::string CTNDMessageDlg::GetDecimalPointAddress() const { return Selector(4)->EnteredAddress(); }
void CTNDMessageDlg::ShowData1Tag(const TVQTag& tag) { Show(1, tag); }
void CTNDMessageDlg::ShowData2Tag(const TVQTag& tag) { Show(2, tag); }
void CTNDMessageDlg::ShowData3Tag(const TVQTag& tag) { Show(3, tag); }
void CTNDMessageDlg::ShowDecimalPointTag(const TVQTag& tag) { Show(4, tag); }

}  // namespace vq
