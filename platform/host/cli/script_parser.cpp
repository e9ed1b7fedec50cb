#include "host/cli/script.h"

#include <sstream>

namespace host {

namespace {

bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string* error) {
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : line) {
        if (quoted) {
            if (c == '"') quoted = false;
            else word.push_back(c);
        } else if (c == '"') {
            quoted = inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(word), word.clear(), inWord = false;
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    if (quoted) {
        if (error) *error = "a quote is not closed";
        return false;
    }
    if (inWord) words.push_back(word);
    return true;
}

}  // namespace

std::vector<ScriptAction> ParseScript(const std::string& text, std::string* error) {
    std::vector<ScriptAction> actions;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        std::vector<std::string> words;
        std::string reason;
        if (!SplitWords(line, words, &reason)) {
            if (error) *error = "line " + std::to_string(number) + ": " + reason;
            return {};
        }
        ScriptAction action;
        action.line = number;
        action.verb = words.front();
        action.args.assign(words.begin() + 1, words.end());
        actions.push_back(std::move(action));
    }
    return actions;
}

}  // namespace host
