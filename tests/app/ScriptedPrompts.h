/*
 * Implements torvane::Prompts from queues that a test fills beforehand. Each question pops the
 * next scripted answer or password. Every question, error and plain message is appended to a list
 * that the test checks afterwards.
 */
#pragma once

#include "common/Prompts.h"

#include <deque>
#include <string>
#include <vector>

// Answers the program's questions from a script and keeps what it was asked and told.
class ScriptedPrompts : public torvane::Prompts {
public:
    std::deque<Answer> answers; // for Yes/No/Cancel and Yes/No questions
    std::deque<std::string> passwords;
    std::vector<std::string> asked;
    std::vector<std::string> errors;
    std::vector<std::string> informed; // plain messages

    Answer askYesNoCancel(const std::string& text) override {
        asked.push_back(text);
        return next();
    }
    bool askYesNo(const std::string& text) override {
        asked.push_back(text);
        return next() == Answer::Yes;
    }
    void error(const std::string& text) override { errors.push_back(text); }
    void inform(const std::string& text) override { informed.push_back(text); }
    // The caption is recorded in asked, like the other questions. The second argument is not used,
    // and once passwords runs out an empty string comes back.
    std::string askPassword(const std::string& caption, const std::string&) override {
        asked.push_back(caption);
        if (passwords.empty())
            return {};
        std::string p = passwords.front();
        passwords.pop_front();
        return p;
    }

private:
    // Hands out answers in order. Once the queue is empty every question gets Cancel, which
    // askYesNo turns into false.
    Answer next() {
        if (answers.empty())
            return Answer::Cancel;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
};
