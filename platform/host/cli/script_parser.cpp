/*
 * Turns script text into actions. ParseScript cuts the text into lines, skips blank lines and
 * lines starting with #, and splits each remaining line into words with SplitWords; the first word
 * becomes the verb and the rest its arguments. ActionsFromCommandLine prepares a one-line script
 * for it by turning unquoted semicolons into line breaks.
 */
#include "host/cli/script.h"

namespace host {

namespace {

// Newline is not blank here because lines are cut before their words are split.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Inside double quotes, \" stands for a quote and \\ for a backslash (a
// dialog's actions quote the text they type); any other backslash is itself.
bool IsEscape(const std::string& text, size_t i) {
    return text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\');
}

// Splits one line into words; a quote that is not closed fails, naming the
// column (from 1) where it opened.
bool SplitWords(const std::string& line, std::vector<std::string>& words, size_t* failedColumn) {
    std::string word;
    bool inWord = false, quoted = false;
    size_t quoteColumn = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (IsEscape(line, i))
                word.push_back(line[++i]);
            else if (c == '"')
                quoted = false;
            else
                word.push_back(c);
        } else if (c == '"') {
            // A quote also opens inside a word and joins it, so ab"c d"e is the single word abc
            // de. A lone "" still gives one empty word.
            quoted = inWord = true;
            quoteColumn = i + 1;
        } else if (IsBlank(c)) {
            if (inWord) words.push_back(word), word.clear(), inWord = false;
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    if (quoted) {
        *failedColumn = quoteColumn;
        return false;
    }
    if (inWord) words.push_back(word);
    return true;
}

}  // namespace

std::vector<ScriptAction> ParseScript(const std::string& text, std::string* error) {
    std::vector<ScriptAction> actions;
    int number = 0;
    size_t begin = 0;
    // The <= lets a text that ends without a newline have its last line read, with last set on
    // that pass.
    while (begin <= text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(begin, end - begin);
        const bool last = end == text.size();
        begin = end + 1;
        ++number;
        size_t start = 0;
        while (start < line.size() && IsBlank(line[start])) ++start;
        // A blank line is skipped but still counts toward the line numbers of later lines.
        if (start == line.size()) {
            if (last) break;
            continue;
        }
        // Only a # at the first non-blank column makes a comment line; a # later in a line is an
        // ordinary character.
        if (line[start] == '#') continue;
        std::vector<std::string> words;
        size_t column = 0;
        if (!SplitWords(line, words, &column)) {
            if (error)
                *error = "line " + std::to_string(number) + ", column " + std::to_string(column) +
                         ": a quote is not closed";
            // One unclosed quote discards the whole script. The error pointer may be null.
            return {};
        }
        ScriptAction action;
        action.line = number;
        // Column of the first non-blank character, counted from 1: a line indented by two spaces
        // gives column 3.
        action.column = static_cast<int>(start) + 1;
        // words is never empty here, because the line has a non-blank character and even a lone
        // quote pair yields a word.
        action.verb = words.front();
        action.args.assign(words.begin() + 1, words.end());
        actions.push_back(std::move(action));
        if (last) break;
    }
    return actions;
}

std::string ActionsFromCommandLine(const std::string& text) {
    std::string script = text;
    bool quoted = false;
    for (size_t i = 0; i < script.size(); ++i) {
        // Skipping the escaped character keeps an escaped quote from ending the quote. For
        // example, open "a;b"; close becomes two lines, and the first keeps a;b whole.
        if (quoted && IsEscape(script, i)) {
            ++i;
            continue;
        }
        if (script[i] == '"') quoted = !quoted;
        if (script[i] == ';' && !quoted) script[i] = '\n';
    }
    return script;
}

}  // namespace host
