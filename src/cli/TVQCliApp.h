// vqscribon-cli from its arguments to its exit code: the console host, the start-up every
// program runs (TVQApplication, with --install-dir), then one command.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "TVQCliOptions.h"

namespace vq {

class TVQApplication;
class TVQCliHost;

class TVQCliApp {
public:
    // Results go to out; messages, questions and progress to the error stream.
    explicit TVQCliApp(std::ostream& out);
    ~TVQCliApp();

    int Run(int argc, const char* const* argv);

    // Told on the error stream when a question had to be answered No for want of a
    // terminal.
    static constexpr const char* kUnansweredText =
        "vqscribon-cli: a confirmation was needed and could not be asked; run again with --yes.";
    // Followed by the button and ")." when a question answered on the terminal stopped the
    // command.
    static constexpr const char* kRefusedText = "vqscribon-cli: stopped, as answered (";
    // Around the path of a tag map a project names and nobody replaced.
    static constexpr const char* kMissingTagMapText =
        "vqscribon-cli: the tag map this project names is missing: ";
    static constexpr const char* kMissingTagMapAdvice = "; name another with --tag-map FILE.";
    // Followed by the installation's dll folder.
    static constexpr const char* kNoDriversText = "vqscribon-cli: no driver modules in ";

private:
    void SetUpHost();
    // Starts the application, runs the command and waits for the catalogue scan.
    int RunCommand();
    // A map path as the project reader finds it: a relative one beside the project file.
    std::string BesideProject(const std::string& path) const;
    // Whether the command works with a PLC's driver module: everything but the device
    // commands that need no project.
    static bool NeedsDriver(TVQCliOptions::Command command);
    // False (said) when the catalogue found no driver module at all.
    static bool HasDrivers(const TVQApplication& application);

    std::ostream& out_;
    TVQCliOptions options_;
    std::unique_ptr<TVQCliHost> host_;
};

}  // namespace vq
