// The script form of user actions: parsing a text into actions and writing an
// action back as text (the form of win32/user_actions.h).
#include <charconv>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "win32/user_actions.h"
#include "win32/window_store.h"

namespace standin {

namespace {

// One piece of an item. A token written in double quotes is marked quoted, and a quoted token is
// never read as a number, a repeat count or the word below, though a quoted name still matches the
// key and metric tables.
struct Token {
    std::string text;
    bool quoted = false;
};

struct NamedValue {
    const char* name;
    int value;
};

// Key names for the key verb, matched after lowering the token. Several names share a code, and
// KeyName writes the first one listed, so VK_RETURN is written back as enter and VK_DELETE as
// delete.
constexpr NamedValue kKeys[] = {
    {"enter", VK_RETURN}, {"return", VK_RETURN}, {"escape", VK_ESCAPE}, {"esc", VK_ESCAPE},
    {"tab", VK_TAB},      {"up", VK_UP},         {"down", VK_DOWN},     {"left", VK_LEFT},
    {"right", VK_RIGHT},  {"pageup", VK_PRIOR},  {"pagedown", VK_NEXT}, {"delete", VK_DELETE},
    {"del", VK_DELETE},   {"space", VK_SPACE},   {"home", VK_HOME},     {"end", VK_END},
    {"backspace", VK_BACK},
};

// Metric names for the metric verb; LookUpName also accepts the metric as a plain number.
constexpr NamedValue kMetrics[] = {
    {"cxsize", SM_CXSIZE},
    {"cysize", SM_CYSIZE},
    {"cxscreen", SM_CXSCREEN},
    {"cyscreen", SM_CYSCREEN},
};

// Lowers only ASCII A to Z and leaves every other byte as it is, so verbs and names match in any
// case.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// Splits the text into items of tokens; false with the reason for an
// unterminated quoted string.
bool Tokenize(std::string_view text, std::vector<std::vector<Token>>* items, std::string* error) {
    std::vector<Token> current;
    size_t pos = 0;
    // endItem keeps only non-empty items. So "enter,, ,tab" gives two items, and each item has at
    // least its verb, which ItemParser::Parse relies on when it reads tokens_[0].
    auto endItem = [&]() {
        if (!current.empty()) items->push_back(std::move(current));
        current.clear();
    };
    while (pos < text.size()) {
        const char c = text[pos];
        // A comma and a line break both end an item, so a script may hold one action per line or
        // several actions on one line.
        if (c == ',' || c == '\n' || c == '\r') {
            endItem();
            ++pos;
        } else if (c == ' ' || c == '\t') {
            ++pos;
        } else if (c == '"') {
            Token token{"", true};
            // A backslash makes the next character literal: "a \"b\"" gives the token a "b", and
            // "\\" gives a single backslash.
            for (++pos;; ++pos) {
                if (pos >= text.size()) {
                    *error = "a quoted text is not closed";
                    return false;
                }
                if (text[pos] == '"') break;
                if (text[pos] == '\\' && pos + 1 < text.size()) ++pos;
                token.text.push_back(text[pos]);
            }
            // Steps past the closing quote. Text that follows at once, as in "ab"cd, becomes a
            // separate token of the same item.
            ++pos;
            current.push_back(std::move(token));
        } else {
            Token token;
            constexpr std::string_view kEnds = " \t,\r\n\"";
            while (pos < text.size() && kEnds.find(text[pos]) == std::string_view::npos) token.text.push_back(text[pos++]);
            current.push_back(std::move(token));
        }
    }
    // Flushes the last item, so the text needs no trailing comma or line break.
    endItem();
    return true;
}

bool ParseInt(const Token& token, int64_t* value) {
    // The whole token must be a decimal integer with an optional minus sign. Quoted text, "12a",
    // "+3" and values beyond the int64 range all fail.
    if (token.quoted || token.text.empty()) return false;
    const char* first = token.text.data();
    const char* last = first + token.text.size();
    const auto result = std::from_chars(first, last, *value);
    return result.ec == std::errc() && result.ptr == last;
}

bool ParseInt32(const Token& token, int* value) {
    int64_t wide = 0;
    // The range check runs on the 64-bit value, so "4294967297" is rejected instead of wrapping to
    // a small int.
    if (!ParseInt(token, &wide) || wide < INT32_MIN || wide > INT32_MAX) return false;
    *value = static_cast<int>(wide);
    return true;
}

bool LookUpName(const Token& token, const NamedValue* table, size_t count, int* value) {
    // A token that reads as a number is taken as the code itself before any name is tried, so "key
    // 13" and "key enter" give the same key.
    if (ParseInt32(token, value)) return true;
    const std::string name = Lower(token.text);
    for (size_t i = 0; i < count; ++i) {
        if (name == table[i].name) {
            *value = table[i].value;
            return true;
        }
    }
    return false;
}

// "xN": how many times a key is pressed.
bool ParseRepeat(const Token& token, int* count) {
    // "x3" or "X3" gives a count of 3. Bare "x", "x0", "x-2" and quoted tokens are not repeats.
    if (token.quoted || token.text.size() < 2 || (token.text[0] != 'x' && token.text[0] != 'X')) return false;
    return ParseInt32(Token{token.text.substr(1)}, count) && *count > 0;
}

std::u16string Wide(const std::string& text) {
    return win32::FromCodePage(text);
}

// The push button of dialogs that apply their values while they stay open.
constexpr int kPreviewButton = 1001;

// Turns one tokenized item into a UserAction. The first token is the verb, matched in any case,
// and the rest are its arguments. It keeps a reference to the item's tokens, so it must not
// outlive that vector.
class ItemParser {
public:
    explicit ItemParser(const std::vector<Token>& tokens) : tokens_(tokens) {}

    bool Parse(UserAction* action, std::string* error) {
        const std::string verb = Lower(tokens_[0].text);
        // args_ counts the tokens after the verb. tokens_ is never empty because Tokenize drops
        // empty items.
        args_ = tokens_.size() - 1;
        if (verb == "type") return Want(2, error) && Id(1, &action->control, error) && Text(2, action, error, ActionKind::kType);
        if (verb == "focus") return Want(1, error) && Id(1, &action->control, error) && Set(action, ActionKind::kFocus);
        if (verb == "click") return Want(1, error) && Id(1, &action->control, error) && Set(action, ActionKind::kClick);
        // The three dialog buttons become clicks on IDOK, IDCANCEL or kPreviewButton. The action
        // is filled before the argument count is checked, but a wrong count still returns false.
        if (verb == "ok" || verb == "cancel" || verb == "preview") {
            *action = UserAction::Click(verb == "ok" ? IDOK : verb == "cancel" ? IDCANCEL : kPreviewButton);
            return Want(0, error);
        }
        if (verb == "enter") return Want(0, error) && Set(action, ActionKind::kEnter);
        if (verb == "escape") return Want(0, error) && Set(action, ActionKind::kEscape);
        if (verb == "tab") return ParseTab(action, error);
        if (verb == "key") return ParseKey(action, error);
        if (verb == "wheel") return ParseWheel(action, error);
        if (verb == "pick") return ParsePick(action, error);
        if (verb == "dblclick") return ParseDoubleClick(action, error);
        if (verb == "select") {
            return Want(2, error) && Id(1, &action->control, error) && Number(2, &action->index, error) &&
                   Set(action, ActionKind::kSelectRow);
        }
        if (verb == "hover") {
            // hover takes either no argument or one control id.
            if (args_ > 1) return Fail(error, "hover takes at most a control");
            if (args_ == 1 && !Id(1, &action->control, error)) return false;
            return Set(action, ActionKind::kHover);
        }
        if (verb == "read") return Want(1, error) && Id(1, &action->control, error) && Set(action, ActionKind::kRead);
        if (verb == "capslock") return ParseCapsLock(action, error);
        if (verb == "metric") return ParseMetric(action, error);
        if (verb == "scale") return Want(1, error) && Number(1, &action->value, error) && Set(action, ActionKind::kScale);
        if (verb == "clock") {
            int64_t time = 0;
            if (!Want(1, error)) return false;
            // The time is read as 64-bit, so millisecond counts beyond the int range are accepted;
            // negative values are refused.
            if (!ParseInt(tokens_[1], &time) || time < 0) return Fail(error, "clock needs milliseconds");
            action->time = static_cast<uint64_t>(time);
            return Set(action, ActionKind::kClock);
        }
        // The message quotes the verb as written, not lowered.
        return Fail(error, "unknown action \"" + tokens_[0].text + "\"");
    }

private:
    static bool Set(UserAction* action, ActionKind kind) {
        action->kind = kind;
        return true;
    }
    static bool Fail(std::string* error, const std::string& reason) {
        *error = reason;
        return false;
    }
    bool Want(size_t count, std::string* error) const {
        // Each fixed-form verb needs exactly count arguments, so extra trailing tokens are an
        // error rather than being ignored.
        if (args_ == count) return true;
        return Fail(error, tokens_[0].text + " takes " + std::to_string(count) + " argument(s)");
    }
    bool Number(size_t at, int* value, std::string* error) const {
        if (ParseInt32(tokens_[at], value)) return true;
        return Fail(error, "\"" + tokens_[at].text + "\" is not a number");
    }
    bool Id(size_t at, int* value, std::string* error) const {
        // A control id must lie in 1..65535; 0, negatives and larger numbers fail.
        if (ParseInt32(tokens_[at], value) && *value > 0 && *value <= 0xFFFF) return true;
        return Fail(error, "\"" + tokens_[at].text + "\" is not a control id");
    }
    // Takes the token as written, quoted or not, and never fails.
    bool Text(size_t at, UserAction* action, std::string*, ActionKind kind) const {
        action->text = Wide(tokens_[at].text);
        action->kind = kind;
        return true;
    }
    bool ParseTab(UserAction* action, std::string* error) {
        // Accepts only "tab" or "tab back", in any case.
        if (args_ > 1 || (args_ == 1 && Lower(tokens_[1].text) != "back")) return Fail(error, "tab takes only \"back\"");
        *action = UserAction::Tab(args_ == 1);
        return true;
    }
    bool ParseKey(UserAction* action, std::string* error) {
        // For "key 5 tab x3", args_ is 3 and the trailing x3 sets count to 3 and leaves last at 2,
        // so token 1 is the control and token 2 the key. "key tab" leaves last at 1 and sets no
        // control.
        size_t last = args_;
        if (last >= 1 && ParseRepeat(tokens_[last], &action->count)) --last;
        if (last < 1 || last > 2) return Fail(error, "key takes [ID] KEY [xN]");
        if (last == 2 && !Id(1, &action->control, error)) return false;
        if (!LookUpName(tokens_[last], kKeys, std::size(kKeys), &action->key)) {
            return Fail(error, "\"" + tokens_[last].text + "\" is not a key");
        }
        return Set(action, ActionKind::kKey);
    }
    bool ParseWheel(UserAction* action, std::string* error) {
        size_t last = args_;
        // A trailing shift, in any case, is taken off first. "wheel 7 -120 shift" gives control 7,
        // value -120 and shift set.
        if (last >= 1 && Lower(tokens_[last].text) == "shift") {
            action->shift = true;
            --last;
        }
        if (last < 1 || last > 2) return Fail(error, "wheel takes [ID] DELTA [shift]");
        if (last == 2 && !Id(1, &action->control, error)) return false;
        return Number(last, &action->value, error) && Set(action, ActionKind::kWheel);
    }
    bool ParsePick(UserAction* action, std::string* error) {
        if (!Want(2, error) || !Id(1, &action->control, error)) return false;
        // A numeric third token picks by index. Anything else, including a quoted number, picks by
        // text, so pick 4 "2" looks for an entry whose text is 2.
        if (ParseInt32(tokens_[2], &action->index)) return Set(action, ActionKind::kPick);
        action->byText = true;
        return Text(2, action, error, ActionKind::kPick);
    }
    bool ParseDoubleClick(UserAction* action, std::string* error) {
        if (args_ < 2 || args_ > 3) return Fail(error, "dblclick takes ID ROW [COLUMN] or ID below");
        if (!Id(1, &action->control, error)) return false;
        // Only an unquoted below stands for the area under the rows and is stored as row -1. A
        // quoted "below" goes to Number and fails.
        if (Lower(tokens_[2].text) == "below" && !tokens_[2].quoted) {
            if (args_ != 2) return Fail(error, "dblclick ID below takes no column");
            action->index = -1;
        } else if (!Number(2, &action->index, error)) {
            return false;
        } else if (action->index < 0) {
            return Fail(error, "a row is not negative");
        }
        // The column is optional; without it, action->column keeps the value it already had.
        if (args_ == 3 && !Number(3, &action->column, error)) return false;
        return Set(action, ActionKind::kDoubleClick);
    }
    bool ParseCapsLock(UserAction* action, std::string* error) {
        if (!Want(1, error)) return false;
        // Accepts on or off in any case; anything else fails.
        const std::string state = Lower(tokens_[1].text);
        if (state != "on" && state != "off") return Fail(error, "capslock takes on or off");
        *action = UserAction::CapsLock(state == "on");
        return true;
    }
    bool ParseMetric(UserAction* action, std::string* error) {
        if (!Want(2, error)) return false;
        // The metric is given by name or number, then a signed integer value.
        if (!LookUpName(tokens_[1], kMetrics, std::size(kMetrics), &action->metric)) {
            return Fail(error, "\"" + tokens_[1].text + "\" is not a metric");
        }
        return Number(2, &action->value, error) && Set(action, ActionKind::kMetric);
    }

    const std::vector<Token>& tokens_;
    size_t args_ = 0;
};

std::string Quote(std::u16string_view text) {
    // Converts the text to the code page, then escapes quotes and backslashes in the way Tokenize
    // undoes them: a"b is written as "a\"b".
    std::string quoted = "\"";
    for (const char c : win32::ToCodePage(text)) {
        if (c == '"' || c == '\\') quoted.push_back('\\');
        quoted.push_back(c);
    }
    return quoted + "\"";
}

std::string KeyName(int key) {
    for (const NamedValue& named : kKeys) {
        if (named.value == key) return named.name;
    }
    // A code with no name is written in decimal, which LookUpName reads back as a number.
    return std::to_string(key);
}

std::string MetricName(int metric) {
    for (const NamedValue& named : kMetrics) {
        if (named.value == metric) return named.name;
    }
    return std::to_string(metric);
}

std::string Control(int id) {
    return std::to_string(id);
}

}  // namespace

// The whole text is tokenized first, so an unclosed quote anywhere fails before any item is
// parsed. Items then parse in order, and the first failure stops the loop, its reason prefixed
// with the 1-based item number, for example "action 2: ...".
bool ParseUserActions(std::string_view text, std::vector<UserAction>* actions, std::string* error) {
    std::string problem;
    std::vector<std::vector<Token>> items;
    std::vector<UserAction> parsed;
    bool ok = Tokenize(text, &items, &problem);
    for (size_t i = 0; ok && i < items.size(); ++i) {
        UserAction action;
        ok = ItemParser(items[i]).Parse(&action, &problem);
        if (!ok) problem = "action " + std::to_string(i + 1) + ": " + problem;
        parsed.push_back(std::move(action));
    }
    // On failure *actions is left as it was. Either output pointer may be null.
    if (!ok) {
        if (error) *error = problem;
        return false;
    }
    if (actions) *actions = std::move(parsed);
    return true;
}

std::string FormatUserAction(const UserAction& action) {
    // Only key and wheel use this prefix. They write a control only when it is nonzero, which
    // matches their optional ID argument.
    const std::string on = action.control ? Control(action.control) + " " : "";
    switch (action.kind) {
        case ActionKind::kType:
            return "type " + Control(action.control) + " " + Quote(action.text);
        case ActionKind::kFocus:
            return "focus " + Control(action.control);
        case ActionKind::kTab:
            return action.shift ? "tab back" : "tab";
        case ActionKind::kClick:
            return "click " + Control(action.control);
        case ActionKind::kEnter:
            return "enter";
        case ActionKind::kEscape:
            return "escape";
        case ActionKind::kKey:
            // The repeat suffix is written only for counts above 1, since a key without one is
            // parsed with the count UserAction starts with.
            return "key " + on + KeyName(action.key) + (action.count > 1 ? " x" + std::to_string(action.count) : "");
        case ActionKind::kWheel:
            return "wheel " + on + std::to_string(action.value) + (action.shift ? " shift" : "");
        case ActionKind::kPick:
            return "pick " + Control(action.control) + " " +
                   (action.byText ? Quote(action.text) : std::to_string(action.index));
        case ActionKind::kDoubleClick:
            // A row of 0 or more is always written together with its column, so the output uses
            // the three-argument form.
            return "dblclick " + Control(action.control) + " " +
                   (action.index < 0 ? std::string("below")
                                     : std::to_string(action.index) + " " + std::to_string(action.column));
        case ActionKind::kSelectRow:
            return "select " + Control(action.control) + " " + std::to_string(action.index);
        case ActionKind::kHover:
            // A control of 0 is written as plain hover, the form that takes no argument.
            return action.control ? "hover " + Control(action.control) : "hover";
        case ActionKind::kCapsLock:
            return action.value ? "capslock on" : "capslock off";
        case ActionKind::kMetric:
            return "metric " + MetricName(action.metric) + " " + std::to_string(action.value);
        case ActionKind::kScale:
            return "scale " + std::to_string(action.value);
        case ActionKind::kClock:
            return "clock " + std::to_string(action.time);
        case ActionKind::kObserve:
            // Written in parentheses. The parser reads this as an unknown verb, so the line does
            // not parse back.
            return "(observe)";
        case ActionKind::kRead:
            return "read " + Control(action.control);
    }
    // Reached only for a kind outside the enumerators handled above.
    return "(unknown)";
}

}  // namespace standin
