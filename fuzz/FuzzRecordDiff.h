// Names the first part in which two records differ, so that a broken round trip reports
// what it lost (and findings can be told apart without a debugger).
#pragma once

namespace vq {
class TVQMessage;
class TVQProject;
class TVQReadWriteTag;
}  // namespace vq

namespace vq::fuzz {

class FuzzRecordDiff {
public:
    // Empty text when equal.
    static const char* Project(const TVQProject& a, const TVQProject& b);
    static const char* Message(const TVQMessage& a, const TVQMessage& b);
    static const char* Data1(const TVQReadWriteTag& a, const TVQReadWriteTag& b);
};

}  // namespace vq::fuzz
