/*
 * Asks the project's driver module about each non-empty tag address and gives every refusal a
 * readable place. For each panel, CheckAll first has TagNames pair tag pointers with descriptions,
 * then visits the panel's tags and finds a refused one in that list by pointer. CountAddresses
 * uses the same test for emptiness but never asks the module.
 */
#include "TVQAddressCheck.h"

#include <utility>

#include "model/TVQPanel.h"
#include "model/TVQProject.h"
#include "plchost/TVQPlcManager.h"

namespace vq {

// The pointers refer to tags inside the panel, so the list must not outlive it.
std::vector<std::pair<const TVQTag*, std::string>> TVQAddressCheck::TagNames(TVQPanel& panel) {
    const std::string port = "Port " + std::to_string(panel.Port());
    std::vector<std::pair<const TVQTag*, std::string>> names{
        {&panel.LedButtons().LedWord(), port + ", LED word"},
        {&panel.LedButtons().ButtonWord(), port + ", button word"},
        {&panel.Annunciator(), port + ", annunciator word"},
        {&panel.PlcPasswordRegister(), port + ", PLC password register"},
    };
    for (int n = 1; n <= 4; ++n) {
        names.emplace_back(&panel.LineRegister(n), port + ", line " + std::to_string(n) + " register");
    }
    for (const TVQMessage& message : panel.Messages()) {
        const std::string where = port + (message.IsPlcMessage() ? ", message " : ", local message ") +
                                  std::to_string(message.Number());
        names.emplace_back(&message.Data1(), where + ", data item 1");
        names.emplace_back(&message.Data1().DecimalPointRegister(), where + ", decimal point register");
        names.emplace_back(&message.Data2(), where + ", data item 2");
        names.emplace_back(&message.Data3(), where + ", data item 3");
    }
    return names;
}

std::vector<TVQAddressCheck::Rejected> TVQAddressCheck::CheckAll(TVQProject& project) {
    const TVQPlcManager module = TVQPlcManager::ForProject(project);
    std::vector<Rejected> rejected;
    for (TVQPanel& panel : project.Panels()) {
        const auto names = TagNames(panel);
        panel.VisitTags([&](TVQTag& tag) {
            // The emptiness test comes first, so the module is never asked about a blank address.
            if (tag.IsEmpty() || module.CheckTagAddress(tag)) return;
            // A refused tag that TagNames does not list is still reported, by its port alone.
            std::string where = "Port " + std::to_string(panel.Port());
            for (const auto& [known, name] : names) {
                // Compares identity, not text, because two tags may hold the same address.
                if (known == &tag) where = name;
            }
            rejected.push_back({where, tag.Address()});
        });
    }
    return rejected;
}

int TVQAddressCheck::CountAddresses(TVQProject& project) {
    int count = 0;
    project.VisitEveryTag([&count](TVQTag& tag) { count += tag.IsEmpty() ? 0 : 1; });
    return count;
}

}  // namespace vq
