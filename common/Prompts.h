#pragma once

// Questions and messages to the user. The windows answer them with message boxes; tests
// script the answers.

#include <optional>
#include <string>

namespace torvane {

class Prompts {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~Prompts() = default;
    // Texts are UTF-8; several lines are separated by "\n".
    virtual Answer askYesNoCancel(const std::string& text) = 0;
    virtual bool askYesNo(const std::string& text) = 0;
    virtual void error(const std::string& text) = 0;
    // A message that reports how something went, not a fault.
    virtual void inform(const std::string& text) = 0;
    // The text typed into the password box under `caption` (OK with nothing typed gives an
    // empty text); nothing when the box was closed.
    virtual std::optional<std::string> askPassword(const std::string& caption) = 0;
};

} // namespace torvane
