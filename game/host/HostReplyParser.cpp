/*
 * Turns a reply's kind name and payload into a ParsedHostReply that HostBridge can act on without
 * looking at raw text. ParseHostReply finds the kind, applies the size cap and branches by kind;
 * channel JSON goes through a depth check, a tree parse and then one reader per field. The readers
 * fill optionals in a ChannelPatch, so a field that is absent or of the wrong type stays unset,
 * and ApplyTo later merges the patch into the settings. Trouble is reported as text in the result,
 * and the bridge logs it.
 */
#include "game/host/HostReplyParser.h"

#include "engine/core/LogQuote.h"
#include "game/host/HostMethods.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace tw {
namespace {
using nlohmann::json;

// A SAX pass that refuses nesting deeper than kMaxHostJsonDepth before any tree is built (copying or
// printing a tree recurses; parsing it does not).
class DepthCheck : public nlohmann::json_sax<json> {
public:
    // Tells the two failures apart after sax_parse returns false: set for nesting, clear for
    // malformed text.
    bool tooDeep = false;
    std::string error;

    // Values are accepted and thrown away; this pass judges only syntax and nesting.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool key(string_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error = e.what();
        return false;
    }

private:
    bool Enter() {
        // Objects and arrays count alike: {"a":[1]} reaches depth 2. Returning false makes the
        // parser stop at once, so the rest of a deeply nested payload is not read.
        if (++depth_ > kMaxHostJsonDepth) tooDeep = true;
        return !tooDeep;
    }
    bool Leave() {
        --depth_;
        return true;
    }
    int depth_ = 0;
};

struct Kind {
    std::string_view name;
    HostReplyKind kind;
};
// The one place where wire names meet kinds. A kind without a row here is looked up as Unknown and
// its replies are dropped.
constexpr Kind kKinds[] = {
    {HostReplies::VideoWatched, HostReplyKind::Msg}, {HostReplies::VideoFailed, HostReplyKind::Fail},
    {HostReplies::Channel, HostReplyKind::Channel},  {HostReplies::Bool, HostReplyKind::Bool},
    {HostReplies::Picture, HostReplyKind::Picture},  {HostReplies::Operate, HostReplyKind::Operate},
};

// Collects the fields of a channel object that were ignored, for one log line.
class FieldReport {
public:
    void Ignore(std::string_view key, std::string_view why) {
        // The separator goes in front of each entry but the first, giving "mail (not a string),
        // AGE (out of range)".
        text_ += text_.empty() ? "" : ", ";
        text_ += std::string(key) + " (" + std::string(why) + ")";
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// A missing key is normal and stays silent; a key with another type, JSON null included, is
// reported. Either way `out` is left as it was. The readers below follow the same rule.
void ReadBool(const json& obj, const char* key, std::optional<bool>& out, FieldReport& report) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (it->is_boolean())
        out = it->get<bool>();
    else
        report.Ignore(key, "not a bool");
}

void ReadString(const json& obj, const char* key, std::optional<std::string>& out, FieldReport& report) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (it->is_string())
        out = it->get<std::string>();
    else
        report.Ignore(key, "not a string");
}

void ReadInt(const json& obj, const char* key, std::optional<int32_t>& out, FieldReport& report) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    // Unsigned is tested first because is_number_integer is also true for unsigned values, and
    // reading 18446744073709551615 as int64_t would give -1 and pass the range check. So
    // 3000000000 is out of range here, -5 takes the second branch, and 12.0 is a float and ends as
    // "not an integer".
    if (it->is_number_unsigned()) {
        const uint64_t v = it->get<uint64_t>();
        if (v <= uint64_t(std::numeric_limits<int32_t>::max()))
            out = int32_t(v);
        else
            report.Ignore(key, "out of range");
    } else if (it->is_number_integer()) {
        const int64_t v = it->get<int64_t>();
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
            out = int32_t(v);
        else
            report.Ignore(key, "out of range");
    } else {
        report.Ignore(key, "not an integer");
    }
}

// Reads a string and maps it to an enum through `lookup`, which gives nothing for a name it does
// not know. `what` is just the noun for the log line. An unknown name leaves `out` unset, and is
// quoted in the report since it comes from the host.
template <class E>
void ReadName(const json& obj, const char* key, std::optional<E> (*lookup)(std::string_view), std::optional<E>& out,
              FieldReport& report, std::string_view what) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (!it->is_string()) {
        report.Ignore(key, "not a string");
        return;
    }
    const std::string& name = it->get_ref<const std::string&>();
    if (auto v = lookup(name))
        out = v;
    else
        report.Ignore(key, "unknown " + std::string(what) + " " + LogQuote(name));
}

// Folds ASCII letters by hand, so the result does not depend on the locale; other bytes must match
// exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// "true_false_true" -> {true, false, true}; "" -> {}.
bool SplitBools(std::string_view text, std::vector<bool>& out) {
    out.clear();
    if (text.empty()) return true;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('_', start);
        // For "true_FALSE" the first part is characters 0 to 3 and start becomes 5; the second
        // finds no separator, takes the rest and ends the loop. "true_" fails, because its last
        // part is empty.
        const std::string_view part = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (EqualsIgnoringCase(part, "true"))
            out.push_back(true);
        else if (EqualsIgnoringCase(part, "false"))
            out.push_back(false);
        else
            return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

void ReadEntrance(const json& obj, std::optional<std::vector<bool>>& out, FieldReport& report) {
    auto it = obj.find("entrance");
    if (it == obj.end()) return;
    // A local list, because SplitBools may fail after pushing some flags; it is moved out only on
    // success. An empty string succeeds and gives an empty list, which replaces the old one,
    // unlike a missing key.
    std::vector<bool> flags;
    if (!it->is_string())
        report.Ignore("entrance", "not a string");
    else if (!SplitBools(it->get_ref<const std::string&>(), flags))
        report.Ignore("entrance", "not bools joined by _");
    else
        out = std::move(flags);
}

void ParseChannel(std::string_view payload, ParsedHostReply& r) {
    DepthCheck check;
    // The payload is read twice: this pass builds nothing, so the depth is known before the tree
    // exists.
    if (!json::sax_parse(payload.begin(), payload.end(), &check)) {
        r.problem = check.tooDeep ? "host: callChannel nests deeper than " + std::to_string(kMaxHostJsonDepth) +
                                        " levels; dropped"
                                  : "host: callChannel is not JSON; dropped";
        return;
    }
    // The last argument turns exceptions off: a failed parse would give a discarded value, which
    // the object test below also catches.
    const json obj = json::parse(payload.begin(), payload.end(), nullptr, false);
    if (!obj.is_object()) {
        r.problem = "host: callChannel is not a JSON object; dropped";
        return;
    }
    FieldReport report;
    ChannelPatch& p = r.channel;
    ReadName<Channel>(obj, "channelName", &ChannelFromName, p.initChannel, report, "channel");
    ReadString(obj, "mail", p.mail, report);
    ReadBool(obj, "moreGames", p.moreGames, report);
    ReadBool(obj, "ysclBtn", p.ysclBtn, report);
    ReadBool(obj, "showMail", p.showMail, report);
    ReadBool(obj, "showAdIcon", p.showAdIcon, report);
    ReadBool(obj, "showExit", p.showExit, report);
    ReadBool(obj, "showLogout", p.showLogout, report);
    ReadBool(obj, "showSideCard", p.showSideCard, report);
    ReadName<Platform>(obj, "platform", &PlatformFromName, p.platform, report, "platform");
    ReadInt(obj, "safeSize", p.safeSize, report);
    ReadInt(obj, "AGE", p.AGE, report);
    ReadEntrance(obj, p.entranceArr, report);
    ReadString(obj, "SCIauthor", p.SCIauthor, report);
    ReadString(obj, "SCInumber", p.SCInumber, report);
    // Accepted even when fields were ignored: the good ones still apply and the waiting requests
    // still get their answer.
    r.accepted = true;
    if (!report.text().empty()) r.problem = "host: callChannel fields ignored: " + report.text();
}

void ParsePicture(std::string_view payload, ParsedHostReply& r) {
    // Set before anything can fail. A refused picture counts as an answer of "no picture", so the
    // bridge releases the waiting request with null and does not leave it queued.
    r.accepted = true;
    if (payload.empty() || payload == "none") return;
    std::string why;
    r.picture = HostPicture::Decode(payload, &why);
    if (!r.picture) r.problem = "host: callImgArr " + why + "; taken as no picture";
}
} // namespace

// Merges a reply into the settings: an unset field keeps its earlier value, so a host may send
// just what changed.
void ChannelPatch::ApplyTo(ChannelObj& c) const {
    if (initChannel) c.initChannel = *initChannel;
    if (mail) c.mail = *mail;
    if (moreGames) c.moreGames = *moreGames;
    if (ysclBtn) c.ysclBtn = *ysclBtn;
    if (showMail) c.showMail = *showMail;
    if (showAdIcon) c.showAdIcon = *showAdIcon;
    if (showExit) c.showExit = *showExit;
    if (showLogout) c.showLogout = *showLogout;
    if (showSideCard) c.showSideCard = *showSideCard;
    // Unlike the other fields, this one does not keep its earlier value: a reply with no platform,
    // or one whose name is unknown, sets Platform::Null.
    c.platform = platform.value_or(Platform::Null);
    if (safeSize) c.safeSize = *safeSize;
    if (AGE) c.AGE = *AGE;
    if (entranceArr) c.entranceArr = *entranceArr;
    if (SCIauthor) c.SCIauthor = *SCIauthor;
    if (SCInumber) c.SCInumber = *SCInumber;
}

// Exact match, case included: "callmsg" is Unknown.
HostReplyKind HostReplyKindFromName(std::string_view kind) {
    for (const Kind& k : kKinds)
        if (k.name == kind) return k.kind;
    return HostReplyKind::Unknown;
}

ParsedHostReply ParseHostReply(std::string_view kind, std::string_view payload) {
    ParsedHostReply r;
    r.kind = HostReplyKindFromName(kind);
    if (r.kind == HostReplyKind::Unknown) {
        r.problem = "host: unknown reply kind " + LogQuote(kind) + "; dropped";
        return r;
    }
    // A picture has its own cap, checked with the rest of it.
    if (r.kind != HostReplyKind::Picture && payload.size() > kMaxHostReplyBytes) {
        r.problem = "host: " + std::string(kind) + " of " + std::to_string(payload.size()) + " bytes is over the " +
                    std::to_string(kMaxHostReplyBytes) + "-byte cap; dropped";
        return r;
    }
    // The size was checked above, so the JSON passes do not run on an oversized payload. Each
    // branch that succeeds sets `accepted`; one that breaks without it leaves a reply the bridge
    // logs and drops.
    switch (r.kind) {
    case HostReplyKind::Msg:
    case HostReplyKind::Fail:
        // Empty text is accepted at this stage; for callMsg the bridge then declines to answer the
        // video, while callFail needs no text.
        r.accepted = true;
        r.text = payload;
        break;
    case HostReplyKind::Bool:
        r.accepted = true;
        // Only the exact text "true" means yes; "True", "1" and an empty payload mean no, stricter
        // than the entrance flags. The reply is accepted regardless, so the oldest question is
        // answered and later ones stay in step.
        r.value = payload == "true";
        break;
    case HostReplyKind::Operate:
        // The name goes on to scene code and into log lines, so it is checked here first. The
        // length test precedes the text scan, which therefore sees short input only.
        if (payload.empty() || payload.size() > kMaxOperateNameBytes || !IsPlainUtf8(payload)) {
            r.problem = "host: operate name " + LogQuote(payload) + " is empty, too long or not plain text; dropped";
            break;
        }
        r.accepted = true;
        r.text = payload;
        break;
    case HostReplyKind::Channel: ParseChannel(payload, r); break;
    case HostReplyKind::Picture: ParsePicture(payload, r); break;
    case HostReplyKind::Unknown: break;
    }
    return r;
}

} // namespace tw
