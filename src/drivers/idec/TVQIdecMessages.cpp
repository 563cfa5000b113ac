/*
 * Turns the error code of a failed parse or build into the text to show, with the default case
 * ensuring that an unlisted code still yields a message.
 */
#include "TVQIdecMessages.h"

#include "vqdriver.h"

namespace vq {

std::string TVQIdecMessages::AddressErrorText(int code) {
    switch (code) {
        case VQ_ADDR_ERR_UNIT:
            return "Error T02_1: Invalid Station Number";
        case VQ_ADDR_ERR_TYPE:
            return "Error T02_2: Invalid Address Type";
        case VQ_ADDR_ERR_BIT:
            return "Error T02_4: Invalid Bit Number";
        case VQ_ADDR_ERR_DATA_TYPE:
            return "Error T02_7:  Address type does not match Tag data type, or the address is invalid.";
        default:
            return "Error T02_3: Invalid Address";
    }
}

}  // namespace vq
