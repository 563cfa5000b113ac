// No valid reply arrived: holds the link error (1 checksum, 2 time-out, 25 length).
// Its table also names the result codes of acknowledgements.
#pragma once

#include <map>
#include <string>

#include "TVQXResp.h"

namespace vq {

class TVQErrorResp : public TVQXResp {
public:
    static constexpr int kChecksum = 1;
    static constexpr int kTimeout = 2;
    static constexpr int kLength = 25;

    explicit TVQErrorResp(int number) : number_(number) {}

    int Number() const { return number_; }
    std::string ErrorText() const { return TextFor(number_); }

    // The numbered texts, in number order.
    static const std::map<int, std::string>& Table();
    // The text of a number, "Unknown Error" for one not in the table.
    static std::string TextFor(int number);

private:
    int number_;
};

}  // namespace vq
