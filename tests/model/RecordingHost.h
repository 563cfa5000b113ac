// A user-interface host for the project file and tag map tests: answers message boxes
// and file windows from queues and records what was shown. A question without a queued
// answer, or a file window without one, is recorded as unexpected and answered
// negatively; a box with only an OK button is answered IDOK.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/UiHost.h"

namespace vq::test {

class RecordingHost : public UiHost {
public:
    struct Box {
        std::string text;
        std::string caption;
        unsigned flags = 0;
    };

    void AnswerBox(int result) { boxAnswers_.push_back(result); }
    // The next file window answers with path; an empty path cancels it.
    void AnswerFile(std::string path) { fileAnswers_.push_back(std::move(path)); }

    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override {
        boxes_.push_back({text, caption, flags});
        if (!boxAnswers_.empty()) {
            const int answer = boxAnswers_.front();
            boxAnswers_.pop_front();
            return answer;
        }
        const unsigned buttons = flags & MB_TYPEMASK;
        if (buttons == MB_OK) return IDOK;
        unexpected_.push_back("box: " + text);
        return buttons == MB_YESNO ? IDNO : IDCANCEL;
    }
    int RunForm(FormDialog&) override {
        unexpected_.push_back("form");
        return IDCANCEL;
    }
    void ShowHelp(const std::string& file, int) override { unexpected_.push_back("help: " + file); }
    bool ChooseFile(const FileDialogRequest& request, std::string& path) override {
        requests_.push_back(request);
        if (fileAnswers_.empty()) {
            unexpected_.push_back("file window: " + request.title);
            return false;
        }
        path = fileAnswers_.front();
        fileAnswers_.pop_front();
        return !path.empty();
    }
    void BeginWaitCursor() override { ++waitDepth_; }
    void EndWaitCursor() override { --waitDepth_; }

    const std::vector<Box>& Boxes() const { return boxes_; }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Box& box : boxes_) texts.push_back(box.text);
        return texts;
    }
    const std::vector<FileDialogRequest>& FileRequests() const { return requests_; }
    // Questions and windows nobody scripted, and answers nobody asked for.
    std::vector<std::string> Unexpected() const {
        std::vector<std::string> all = unexpected_;
        if (!boxAnswers_.empty()) all.push_back("unused box answers");
        if (!fileAnswers_.empty()) all.push_back("unused file answers");
        return all;
    }
    int WaitDepth() const { return waitDepth_; }

private:
    std::deque<int> boxAnswers_;
    std::deque<std::string> fileAnswers_;
    std::vector<Box> boxes_;
    std::vector<FileDialogRequest> requests_;
    std::vector<std::string> unexpected_;
    int waitDepth_ = 0;
};

}  // namespace vq::test
