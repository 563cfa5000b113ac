// A driver module's ValidatePlc and ReBuildAddress on any text and any encoded bytes,
// through the staged module (VQ_FUZZ_MODULE names it). Buffers are exactly as large as
// the interface promises, so a module that reads or writes past them is caught.
// A validated address rebuilds to a text that validates again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzDriverModule.h"
#include "FuzzQuietHost.h"

namespace {

using vq::fuzz::Check;
using vq::fuzz::FuzzDriverModule;
using Encoded = std::vector<std::uint8_t>;

struct Call {
    std::int32_t access;
    std::int32_t dataType;
    std::int32_t flagA;
    std::int32_t flagB;
    bool quiet;
};

FuzzDriverModule& Module() {
    static FuzzDriverModule module(VQ_FUZZ_MODULE);
    return module;
}

// ValidatePlc on a private copy of the text; the encoded bytes, or nothing.
std::optional<Encoded> Validate(const std::string& text, const Call& call) {
    FuzzDriverModule& module = Module();
    const std::unique_ptr<char[]> copy(new char[text.size() + 1]);
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    const auto info = std::make_unique<PLC_ADDRESS_INFO>(PLC_ADDRESS_INFO{nullptr, -1, -1, -1});
    const int boxes = vq::fuzz::FuzzQuietHost::Install().Boxes();
    const bool valid = call.quiet ? module.validatePlcWithOutMsg(info.get(), copy.get(), call.access,
                                                                 call.dataType, call.flagA, call.flagB)
                                  : module.validatePlc(info.get(), copy.get(), call.access, call.dataType,
                                                       call.flagA, call.flagB);
    Check(!call.quiet || vq::fuzz::FuzzQuietHost::Install().Boxes() == boxes,
          "the quiet variant shows nothing");
    if (!valid) {
        Check(info->encoded == nullptr && info->access == -1 && info->discrete == -1 && info->itemCount == -1,
              "a refused address leaves the record alone");
        return std::nullopt;
    }
    Check(info->encoded != nullptr, "a valid address comes with its encoded bytes");
    Check(info->access >= VQ_ACCESS_READ_WRITE && info->access <= VQ_ACCESS_WRITE_ONLY, "access type 0-2");
    Check(info->discrete == 0 || info->discrete == 1, "discrete flag 0 or 1");
    Check(info->itemCount == 1, "item count 1");
    Encoded encoded(info->encoded, info->encoded + module.addressLength);
    std::free(info->encoded);
    return encoded;
}

// ReBuildAddress on a private copy of the bytes; the text, or nothing.
std::optional<std::string> Rebuild(const Encoded& encoded, bool quiet) {
    FuzzDriverModule& module = Module();
    const std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[encoded.size()]);
    std::memcpy(bytes.get(), encoded.data(), encoded.size());
    const auto info = std::make_unique<PLC_ADDRESS_INFO>(PLC_ADDRESS_INFO{bytes.get(), 0, 0, 1});
    const std::unique_ptr<char[]> text(new char[VQ_ADDRESS_TEXT_SIZE]);
    const std::unique_ptr<char[]> spare(new char[VQ_ADDRESS_TEXT_SIZE]);
    std::memset(text.get(), 'x', VQ_ADDRESS_TEXT_SIZE);
    std::memset(spare.get(), 0, VQ_ADDRESS_TEXT_SIZE);
    const int boxes = vq::fuzz::FuzzQuietHost::Install().Boxes();
    const bool ok = quiet ? module.reBuildAddressWithOutMsg(info.get(), text.get(), spare.get())
                          : module.reBuildAddress(info.get(), text.get(), spare.get());
    Check(!quiet || vq::fuzz::FuzzQuietHost::Install().Boxes() == boxes, "the quiet variant shows nothing");
    Check(info->encoded == bytes.get(), "rebuilding leaves the record alone");
    if (!ok) return std::nullopt;
    Check(std::memchr(text.get(), 0, VQ_ADDRESS_TEXT_SIZE) != nullptr,
          "the rebuilt text ends inside its buffer");
    return std::string(text.get());
}

int Compare(const Encoded& a, const Encoded& b) { return Module().compareMapStrings(a.data(), b.data()); }

void ValidatedRoundTrip(const Encoded& encoded, const Call& call) {
    const std::optional<std::string> canonical = Rebuild(encoded, call.quiet);
    Check(canonical.has_value(), "a validated address rebuilds");
    const std::optional<Encoded> again = Validate(*canonical, call);
    Check(again.has_value(), "the rebuilt text validates");
    Check(*again == encoded, "the rebuilt text encodes to the same bytes");
    Check(Rebuild(*again, true) == canonical, "the canonical text is stable");
    Check(Compare(encoded, encoded) == 0, "an address equals itself");
}

void ArbitraryBytes(const Encoded& raw, const Encoded* validated) {
    const std::optional<std::string> text = Rebuild(raw, true);
    const int self = Compare(raw, raw);
    Check(self == 0, "any encoded address equals itself");
    if (validated != nullptr) {
        const int ab = Compare(raw, *validated);
        const int ba = Compare(*validated, raw);
        Check(ab >= -1 && ab <= 1 && ab == -ba, "the order is antisymmetric");
    }
    if (!text) return;
    // The canonical text of any rebuildable bytes is a fixed point under the program's types.
    for (const std::int32_t type :
         {VQ_DISCRETE, VQ_BCD_INT_16, VQ_UNSIGNED_INT_16, VQ_BCD_INT_32, VQ_UNSIGNED_INT_32}) {
        const std::optional<Encoded> encoded = Validate(*text, {0, type, 0, 0, true});
        if (!encoded) continue;
        Check(Rebuild(*encoded, true) == text, "rebuild -> validate -> rebuild gives the same text");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    (void)argc;
    (void)argv;
    vq::fuzz::FuzzQuietHost::Install();
    (void)Module();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    // Byte 0: data type (0-13, or a negative junk value), byte 1: access, byte 2: the
    // module's extra flags and the message switch; the rest is the address text (up to
    // a zero byte) and, read as encoded bytes, its first bytes.
    std::int32_t dataType = static_cast<std::int8_t>(data[0]);
    if (dataType >= 0) dataType %= 14;
    const Call call{data[1] % 4, dataType, data[2] & 1, (data[2] >> 1) & 1, (data[2] & 4) == 0};
    const std::string text(reinterpret_cast<const char*>(data + 3),
                           strnlen(reinterpret_cast<const char*>(data + 3), size - 3));

    const std::optional<Encoded> encoded = Validate(text, call);
    if (encoded) ValidatedRoundTrip(*encoded, call);

    Encoded raw(static_cast<std::size_t>(Module().addressLength), 0);
    std::memcpy(raw.data(), data + 3, std::min(raw.size(), size - 3));
    ArbitraryBytes(raw, encoded ? &*encoded : nullptr);
    return 0;
}
