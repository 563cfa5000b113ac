// The progress steps a panel operation posts; the progress window acts on them.
#pragma once

namespace vq {

struct TVQOperationSteps {
    enum Step : int {
        kStepClearStart = 1,
        kStepClearDone = 2,
        kStepSysAttrStart = 3,
        kStepSysAttrDone = 4,
        kStepPlcAttrStart = 5,
        kStepPlcAttrDone = 6,
        kStepTagsStart = 7,
        kStepTagsDone = 8,
        kStepDriverStart = 9,
        kStepDriverDone = 10,
        kStepMessagesStart = 11,
        kStepMessagesDone = 12,
        kStepReadSysAttrStart = 13,
        kStepReadMessagesStart = 14,
        kStepReadPlcAttrStart = 15,
        kStepReadPlcAttrDone = 16,
        kStepMessageSlot = 17,
        kStepDeviceDone = 18,
        kStepWriteFinished = 19,
        kStepReadFinished = 20,
        kStepReadTagsStart = 21,
    };
};

}  // namespace vq
