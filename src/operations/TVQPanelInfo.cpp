/*
 * Turns a status reply into the texts and picture number of the information window. FromPanel and
 * FromMultiplexer fill the same fields from the two kinds of reply and share SetDriver for the
 * driver part, so both treat missing driver ids alike. Fields then pairs the finished values with
 * their captions. Nothing is kept between calls.
 */
#include "TVQPanelInfo.h"

#include <array>

#include "TVQOperationStrings.h"
#include "link/TVQMuxStatusIdResp.h"
#include "link/TVQStatusIdResp.h"
#include "model/TVQPanelModel.h"
#include "model/TVQPlcLookup.h"

namespace vq {

namespace {

// The driver fields: none on the device, or the catalogue's name for its ids.
void SetDriver(TVQPanelInfo& info, int manufacturer, int model, const std::string& revision,
               TVQPlcLookup* catalogue) {
    // One zero id is enough: manufacturer 3 with model 0 gives the no-driver text and an empty
    // revision.
    if (manufacturer == 0 || model == 0) {
        info.driver = TVQOperationStrings::Text(TVQOperationStrings::kNoDriverOnPanel);
        info.driverRevision.clear();
        return;
    }
    // Without a catalogue the name stays empty, but the revision below is still filled in.
    if (catalogue != nullptr) {
        info.driver =
            catalogue->LookUpPlc(static_cast<std::uint8_t>(manufacturer), static_cast<std::uint8_t>(model))
                .name;
    }
    info.driverRevision = revision;
}

}  // namespace

int TVQPanelInfo::BitmapOf(int model) {
    static constexpr std::array<int, 5> kBitmaps{133, 138, 134, 137, 139};
    // Model codes start at 1 and the array at 0, so model 1 gives 133 and model 5 gives 139.
    // IsPanel guards the index: a model it accepts needs an entry here.
    if (TVQPanelModel::IsPanel(model)) return kBitmaps[static_cast<std::size_t>(model - 1)];
    return model == TVQPanelModel::kMultiplexer ? kMultiplexerBitmap : 0;
}

TVQPanelInfo TVQPanelInfo::FromPanel(const TVQStatusIdResp& status, TVQPlcLookup* catalogue,
                                     bool behindMultiplexer) {
    TVQPanelInfo info;
    info.modelCode = status.ModelCode();
    if (TVQPanelModel::IsPanel(info.modelCode)) info.model = TVQPanelModel::Name(info.modelCode);
    info.bitmap = BitmapOf(info.modelCode);
    info.attributes = TVQPanelModel::Description(info.modelCode);
    info.revision = status.RevisionText();
    info.memory = status.MemoryText();
    SetDriver(info, status.DriverManufacturerId(), status.DriverModelId(), status.DriverRevisionText(),
              catalogue);
    // Must come after SetDriver, which would overwrite it. Only the name is replaced; the revision
    // stays the one from the panel's reply.
    if (behindMultiplexer) info.driver = kMultiplexerName;
    return info;
}

TVQPanelInfo TVQPanelInfo::FromMultiplexer(const TVQMuxStatusIdResp& status, TVQPlcLookup* catalogue) {
    TVQPanelInfo info;
    info.modelCode = TVQPanelModel::kMultiplexer;
    info.model = kMultiplexerName;
    info.bitmap = kMultiplexerBitmap;
    info.attributes = TVQPanelModel::Description(TVQPanelModel::kMultiplexer);
    info.revision = status.RevisionText();
    info.memory = status.MemoryText();
    SetDriver(info, status.DriverManufacturerId(), status.DriverModelId(), status.DriverRevisionText(),
              catalogue);
    return info;
}

std::vector<std::pair<std::string, std::string>> TVQPanelInfo::Fields() const {
    return {
        {"Scribon Model:", model},        {"Panel Attributes: ", attributes},
        {"Firmware Revision:", revision}, {"Memory Size:", memory},
        {"Plc Driver:", driver},          {"Plc Driver Revision:", driverRevision},
    };
}

}  // namespace vq
