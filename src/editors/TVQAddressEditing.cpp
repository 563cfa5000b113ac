/*
 * Has the project's driver module check an address before a tag keeps it. Both methods hand the
 * check a copy of the tag's address information and store that copy only on acceptance.
 */
#include "TVQAddressEditing.h"

#include "TVQEnteredAddress.h"
#include "model/TVQProject.h"
#include "model/TVQTag.h"
#include "plchost/TVQPlcManager.h"

namespace vq {

bool TVQAddressEditing::Take(const TVQProject& project, const std::string& entered, int access,
                             std::int32_t valueType, bool keepText, TVQTag& tag) {
    TVQEnteredAddress split = TVQEnteredAddress::Split(entered);
    if (split.address.empty()) {
        // The address part alone: a data item 1 keeps its own settings.
        tag.TVQTag::Reset();
        tag.SetValueType(valueType);
        return true;
    }
    TVQAddressInfo info(tag.AddressInfo());
    if (!TVQPlcManager::ForProject(project).CheckAndNormalizeAddress(info, split.address, access, valueType,
                                                                     keepText))
        return false;
    tag.AddressInfo() = std::move(info);
    // The check may have rewritten split.address as canonical text, so the tag must take it after
    // the check, not from entered.
    tag.SetAddress(split.address);
    tag.SetTagName(split.tagName);
    tag.SetValueType(valueType);
    return true;
}

bool TVQAddressEditing::KeepIfAccepted(const TVQProject& project, int access, TVQTag& tag) {
    TVQAddressInfo info(tag.AddressInfo());
    if (TVQPlcManager::ForProject(project).CheckAddressIfAny(info, tag.Address(), access, tag.ValueType())) {
        // An empty tag can pass the check too; its address information is then left alone.
        if (!tag.IsEmpty()) tag.AddressInfo() = std::move(info);
        return true;
    }
    // Read before the reset and set again after it, so that the emptied tag keeps its value type.
    const std::int32_t valueType = tag.ValueType();
    tag.TVQTag::Reset();
    tag.SetValueType(valueType);
    return false;
}

}  // namespace vq
