// A byte channel that plays a script: the bytes the device "sends", with time-outs
// where the script says so, and a record of everything written and set.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "TVQTransport.h"

namespace vq::test {

class ScriptedTransport : public TVQTransport {
public:
    static constexpr int kTimeout = -1;

    // The device's bytes in order; kTimeout is one read that times out.
    void Script(const std::vector<int>& bytes) { script_.insert(script_.end(), bytes.begin(), bytes.end()); }
    void ScriptBytes(const std::vector<std::uint8_t>& bytes) {
        script_.insert(script_.end(), bytes.begin(), bytes.end());
    }
    std::size_t Unread() const { return script_.size(); }

    bool SetTimeouts(const TVQTimeouts& timeouts) override {
        timeouts_.push_back(timeouts);
        return !failTimeouts;
    }
    bool SetLine(std::uint32_t baud) override {
        bauds_.push_back(baud);
        return !failLine;
    }
    bool Write(const std::uint8_t* data, std::size_t n) override {
        writes_.emplace_back(data, data + n);
        return !failWrite;
    }
    int ReadByte() override {
        if (script_.empty()) return kTimeout;
        const int b = script_.front();
        script_.pop_front();
        return b;
    }
    std::string ErrorText() const override {
        return failWrite || failLine ? "scripted: Input/output error" : "";
    }

    const std::vector<std::vector<std::uint8_t>>& Writes() const { return writes_; }
    const std::vector<TVQTimeouts>& Timeouts() const { return timeouts_; }
    const std::vector<std::uint32_t>& Bauds() const { return bauds_; }

    bool failTimeouts = false;
    bool failLine = false;
    bool failWrite = false;

private:
    std::deque<int> script_;
    std::vector<std::vector<std::uint8_t>> writes_;
    std::vector<TVQTimeouts> timeouts_;
    std::vector<std::uint32_t> bauds_;
};

}  // namespace vq::test
