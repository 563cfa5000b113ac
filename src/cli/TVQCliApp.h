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
class TVQJsonProgress;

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
    // Why the options cannot go together; empty when they can.
    std::string UsageProblem() const;
    // A usage error: said on the error stream, and with --progress json as the result line.
    int RefuseUsage(const std::string& text, bool json);
    // The program's own words after the command (not a box): on the error stream, and with
    // --progress json among the messages.
    void Say(const std::string& text);
    // Whether the arguments ask for --progress json, whether or not they parse.
    static bool AsksForJson(int argc, const char* const* argv);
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
    std::unique_ptr<TVQJsonProgress> json_;
};

}  // namespace vq
