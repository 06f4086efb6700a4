// The plot file's reader: the file's bytes, their JSON text, its members, then the document's
// checks. The first fault found is the one reported.
#include "files/plotfile.h"
#include "files/plotfileformat.h"

#include "platform/cp850.h"
#include "platform/numtext.h"
#include "platform/stringtable.h"
#include "resources/strings.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace plotfile;
using TJson = nlohmann::ordered_json;

namespace {

// A refusal found while the members are read; caught where the reading began.
struct TRefusal {
    TPlotFileError Error;
};

// Being noreturn, it can end a function that has a result, as in ParseJson, and code after a
// failed test can rely on the test having held. ParsePlotFile catches what is thrown here.
[[noreturn]] void Refuse(TPlotFileError error) { throw TRefusal {std::move(error)}; }

// The line and the column (in characters) of the byte at offset; an offset past the end is the
// place after the last character.
TPlace PlaceOf(std::string_view bytes, std::size_t offset)
{
    TPlace place;
    place.Line = 1;
    place.Column = 1;
    for (std::size_t i = 0; i < offset && i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\n') {
            ++place.Line;
            place.Column = 1;
        } else if ((byte & 0xC0) != 0x80) {
            ++place.Column;
        }
    }
    return place;
}

// The length of the UTF-8 sequence at bytes[i] (RFC 3629: no overlong forms, no surrogates,
// nothing above U+10FFFF), 0 when it is not one; cp receives its code point.
std::size_t Utf8Sequence(std::string_view bytes, std::size_t i, char32_t &cp)
{
    // The index i must lie inside bytes, as the lead byte is read before any length test. For E2
    // 82 AC the lead leaves 2, the next byte makes it 0x82 and the last 0x20AC, with 3 returned.
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    std::size_t n = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
        cp = lead & 0x1F;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        cp = lead & 0x0F;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        cp = lead & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // Keeps the loop below from reading past the end when the last sequence is cut off. The
    // subtraction cannot wrap, because i is less than the size.
    if (bytes.size() - i < n)
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((at(i + k) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (at(i + k) & 0x3F);
    }
    // Catches what the lead byte alone does not show: E0 80 80 has the right form but yields 0,
    // below the 0x800 that three bytes must reach. The leads C0 and C1, which could only be
    // overlong, were already refused above.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// The offset of the first byte that begins no UTF-8 sequence, or npos.
std::size_t FirstNonUtf8(std::string_view bytes)
{
    char32_t cp = 0;
    // Advances by whole sequences, so i stands on a lead byte each time and a stray continuation
    // byte is reported at its own offset.
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = Utf8Sequence(bytes, i, cp);
        if (n == 0)
            return i;
        i += n;
    }
    return std::string_view::npos;
}

bool BlanksOnly(std::string_view bytes)
{
    // The byte order mark is skipped so that a file holding just the mark and blanks counts as
    // empty. The caller's view is unchanged, and the offsets reported later still count the mark.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    return bytes.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Builds the value of the JSON text as the library's own reader does, and keeps where and why
// the text was refused: the library's exceptions do not tell the place of a number out of range.
class TDomBuilder : public nlohmann::json_sax<TJson> {
public:
    // Keeps a reference: root must outlive the builder. After a refusal root may hold a partly
    // built value, which ParseJson drops.
    explicit TDomBuilder(TJson &root) : root_(root) { }

    bool null() override { return Put(nullptr); }
    bool boolean(bool v) override { return Put(v); }
    bool number_integer(number_integer_t v) override { return Put(v); }
    bool number_unsigned(number_unsigned_t v) override { return Put(v); }
    bool number_float(number_float_t v, const string_t &) override { return Put(v); }
    bool string(string_t &v) override { return Put(std::move(v)); }
    bool binary(binary_t &v) override { return Put(TJson::binary(std::move(v))); }
    bool start_object(std::size_t) override
    {
        // Put comes before the push, because it files the new object under the container now on
        // top of the stack. last_ then points to the object in its final place in the tree, and
        // the members that follow go there.
        Put(TJson::object());
        stack_.push_back(last_);
        return true;
    }
    bool key(string_t &k) override
    {
        // Creates the member, or finds the one of that name, and keeps its address for the value
        // that comes next. A repeated name therefore overwrites: {"a":1,"a":2} ends with 2.
        member_ = &(*stack_.back())[k];
        return true;
    }
    bool end_object() override
    {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override
    {
        Put(TJson::array());
        stack_.push_back(last_);
        return true;
    }
    bool end_array() override
    {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t position, const std::string &, const TJson::exception &e) override
    {
        // Returning false ends the parse and makes sax_parse return false. Position and id are
        // kept here because ParseJson derives the kind of fault and its place from them.
        position_ = position;
        errorId_ = e.id;
        return false;
    }

    // Counted in bytes read, the byte at fault being the last one read.
    std::size_t Position() const { return position_; }
    // The library's exception id: 406 for a number beyond the range of a double.
    int ErrorId() const { return errorId_; }

private:
    template <typename T> bool Put(T &&v)
    {
        // The value becomes the root, the next element of an array, or the content of the member
        // key() prepared. Parentheses build the TJson, since braces could make the library wrap
        // the value in an array.
        if (stack_.empty()) {
            root_ = TJson(std::forward<T>(v));
            last_ = &root_;
        } else if (stack_.back()->is_array()) {
            stack_.back()->push_back(TJson(std::forward<T>(v)));
            last_ = &stack_.back()->back();
        } else {
            *member_ = TJson(std::forward<T>(v));
            last_ = member_;
        }
        return true;
    }

    TJson &root_;
    // The open containers, innermost last. Elements live in vectors that may move when they grow,
    // but a container gains nothing while one inside it is open, so these addresses hold until
    // they are popped.
    std::vector<TJson *> stack_;
    TJson *member_ = nullptr;
    TJson *last_ = nullptr;
    std::size_t position_ = 0;
    int errorId_ = 0;
};

// The JSON value of the bytes, or the refusal of the text.
TJson ParseJson(std::string_view bytes)
{
    // The order decides the message: a blank file would otherwise count as cut off, and a bad byte
    // would be reported as a syntax fault by the parser.
    if (BlanksOnly(bytes))
        Refuse(MakeError(TPlotFileFault::Empty, IDS_PLOTFILE_EMPTY));
    if (const std::size_t bad = FirstNonUtf8(bytes); bad != std::string_view::npos)
        Refuse(MakeError(TPlotFileFault::NotUtf8, IDS_PLOTFILE_NOT_UTF8, PlaceOf(bytes, bad)));
    TJson root;
    TDomBuilder builder(root);
    if (TJson::sax_parse(bytes.begin(), bytes.end(), &builder))
        return root;
    // Turns the count of bytes read into the offset of the last one. For {"a" 1} the parser stops
    // after 6 bytes, so offset 5 and column 6 point at the 1.
    const std::size_t offset = builder.Position() > 0 ? builder.Position() - 1 : 0;
    const TPlace place = PlaceOf(bytes, offset);
    if (builder.ErrorId() == 406)
        Refuse(MakeError(TPlotFileFault::NumberRange, IDS_PLOTFILE_NUMBER_RANGE, place));
    // The parser counts the attempt to read past the end as well. For the five bytes {"a": the
    // position is 6 and the offset 5, equal to the size, which tells a text that stops early from
    // one with a wrong character.
    if (offset >= bytes.size())
        Refuse(MakeError(TPlotFileFault::Truncated, IDS_PLOTFILE_TRUNCATED, place));
    Refuse(MakeError(TPlotFileFault::Syntax, IDS_PLOTFILE_SYNTAX, place));
}

// The members of the JSON value, each read by its pointer.
class TMembers {
public:
    // Holds a reference into the JSON tree, so the tree must outlive this object. The value must
    // be an object; the callers check that before they construct one.
    TMembers(const TJson &object, std::string pointer)
        : object_(object), pointer_(std::move(pointer))
    {
    }

    // The root has the empty pointer, so its members get "/version" and the like, while an element
    // "/kept/0" gives "/kept/0/color".
    std::string PointerOf(const std::string &name) const { return pointer_ + "/" + name; }

    const TJson &Member(const std::string &name) const
    {
        // Uses find because operator[] on a constant value requires the name to exist.
        const auto it = object_.find(name);
        if (it == object_.end())
            Refuse(MakeError(
                TPlotFileFault::Missing, IDS_PLOTFILE_MISSING, AtMember(PointerOf(name))));
        return *it;
    }

    TMembers Object(const std::string &name) const
    {
        const TJson &v = Member(name);
        Want(v.is_object(), name, IDS_PLOTFILE_WANT_OBJECT);
        return TMembers(v, PointerOf(name));
    }

    const TJson &Array(const std::string &name) const
    {
        const TJson &v = Member(name);
        Want(v.is_array(), name, IDS_PLOTFILE_WANT_ARRAY);
        return v;
    }

    bool Boolean(const std::string &name) const
    {
        const TJson &v = Member(name);
        Want(v.is_boolean(), name, IDS_PLOTFILE_WANT_BOOLEAN);
        return v.get<bool>();
    }

    double Number(const std::string &name) const
    {
        const TJson &v = Member(name);
        // Whole numbers pass too: a 2 in the file is read as 2.0.
        Want(v.is_number(), name, IDS_PLOTFILE_WANT_NUMBER);
        return v.get<double>();
    }

    // A whole number, one beyond the range of long long held at the range's end.
    long long Integer(const std::string &name) const
    {
        const TJson &v = Member(name);
        // The way the number is written counts: 2.0 is a floating value for the library and is
        // refused here as the wrong type. So is a run of digits too long for 64 bits, which the
        // library also stores as a double.
        Want(v.is_number_integer(), name, IDS_PLOTFILE_WANT_INTEGER);
        if (v.is_number_unsigned()) {
            // The library stores numbers without a minus sign as unsigned. Holding them at
            // LLONG_MAX keeps a huge one from turning negative: 18446744073709551615 would
            // otherwise become -1 and get the message for a value that is too small.
            const auto u = v.get<std::uint64_t>();
            return u > static_cast<std::uint64_t>(LLONG_MAX) ? LLONG_MAX
                                                             : static_cast<long long>(u);
        }
        return v.get<long long>();
    }

    // The UTF-8 text as code page 850; refused when it holds a character the code page lacks.
    std::string Text(const std::string &name) const
    {
        const TJson &v = Member(name);
        Want(v.is_string(), name, IDS_PLOTFILE_WANT_TEXT);
        const std::string &utf8 = v.get_ref<const std::string &>();
        std::string cp850;
        char32_t cp = 0;
        for (std::size_t i = 0; i < utf8.size();) {
            // The library takes UTF-8 only, so every sequence is whole.
            const std::size_t n = Utf8Sequence(utf8, i, cp);
            const int byte = n == 0 ? -1 : pm::UnicodeToCp850(cp);
            if (n == 0 || byte < 0) {
                TPlace place = AtMember(PointerOf(name));
                // Each character before this one added one byte to cp850, so its size plus 1 is
                // the character's place, whatever the length of the UTF-8 sequences. In "a€" the
                // euro sign gives Character 2 and "U+20AC".
                place.Character = static_cast<int>(cp850.size() + 1);
                place.CodePoint = pm::Format("U+%04X", static_cast<unsigned>(cp));
                Refuse(MakeError(TPlotFileFault::TextNotCp850, IDS_PLOTFILE_TEXT_NOT_CP850, place));
            }
            cp850 += static_cast<char>(byte);
            i += n;
        }
        return cp850;
    }

    // The value of the name the member holds.
    std::int32_t Named(
        const std::string &name, std::span<const TNamedValue> names, ULONG unknown) const
    {
        const TJson &v = Member(name);
        Want(v.is_string(), name, IDS_PLOTFILE_WANT_TEXT);
        std::int32_t value = 0;
        if (!ValueOf(names, v.get_ref<const std::string &>(), value))
            Refuse(MakeError(TPlotFileFault::UnknownName, unknown, AtMember(PointerOf(name)),
                AllowedNames(names)));
        return value;
    }

private:
    void Want(bool ok, const std::string &name, ULONG cause) const
    {
        if (!ok)
            Refuse(MakeError(TPlotFileFault::WrongType, cause, AtMember(PointerOf(name))));
    }

    const TJson &object_;
    std::string pointer_;
};

// The definition's members (the texts of its mode, the seven numbers) into def.
void ReadDefinition(const TMembers &m, TFunctionDefinition &def)
{
    // def.Mode must be set beforehand: it picks the names of the members read here, and nothing in
    // this function changes it.
    def.FunctionText = m.Text(FunctionTextName(def.Mode));
    // A standard definition gets an empty second text even when the file has a "yFunction" there,
    // which is ignored like any other unknown member.
    def.YFunctionText = def.Mode == MODE_PARAMETRIC ? m.Text(Y_FUNCTION_TEXT_NAME) : "";
    // Just the JSON type is tested here. The order of the ranges and the sign of the step are left
    // to ValidatePlotDocument, which sees the document as a whole.
    for (const TNumberMember &n : DefinitionNumbers())
        def.*n.Field = m.Number(n.Name);
    def.HasFamilyParameter = FamilyParameterTest(def.FunctionText);
}

TPlotSettings ReadSettings(const TMembers &m)
{
    TPlotSettings s = DefaultPlotSettings();
    TPlotFileError error;
    s.GridTypeX = m.Named("gridTypeX", LineTypeNames(), IDS_PLOTFILE_BAD_LINETYPE);
    s.GridTypeY = m.Named("gridTypeY", LineTypeNames(), IDS_PLOTFILE_BAD_LINETYPE);
    s.ShowLabels = m.Boolean("showLabels");
    // The whole numbers are checked as they are read: the document's fields are narrower.
    const long long decimals = m.Integer("decimals");
    if (!CheckDecimals(decimals, m.PointerOf("decimals"), error))
        Refuse(error);
    // The check must precede the cast: 258 would wrap to 2 in eight bits and pass as a valid
    // setting.
    s.Decimals = static_cast<std::uint8_t>(decimals);
    s.ScaleMode = static_cast<std::uint8_t>(
        m.Named("scaleMode", ScaleModeNames(), IDS_PLOTFILE_BAD_SCALE_MODE));
    // The steps fit their fields unchanged, so unlike the whole numbers they can wait for the
    // document's checks at the end of ReadDocument.
    s.StepX = m.Number("stepX");
    s.StepY = m.Number("stepY");
    const long long countX = m.Integer("countX");
    if (!CheckCount(countX, true, m.PointerOf("countX"), error))
        Refuse(error);
    // Narrowed after the check for the same reason as the decimals: 65546 would become 10 in
    // sixteen bits.
    s.CountX = static_cast<std::int16_t>(countX);
    const long long countY = m.Integer("countY");
    if (!CheckCount(countY, false, m.PointerOf("countY"), error))
        Refuse(error);
    s.CountY = static_cast<std::int16_t>(countY);
    for (const TColorMember &c : SettingColors())
        s.*c.Field = m.Named(c.Name, ColorNames(), IDS_PLOTFILE_BAD_COLOR);
    return s;
}

std::vector<TKeptFunction> ReadKept(const TMembers &file)
{
    const TJson &list = file.Array("kept");
    // Tested before the first element is read, so a list that is too long is refused for its
    // length even when an element is faulty as well. A list of exactly KEPT_FUNCTIONS_MAX is
    // taken.
    if (list.size() > KEPT_FUNCTIONS_MAX)
        Refuse(
            MakeError(TPlotFileFault::TooManyKept, IDS_PLOTFILE_TOO_MANY_KEPT, AtMember("/kept")));
    std::vector<TKeptFunction> kept;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string index = std::to_string(i);
        // Elements have an index and no name, so Object() cannot fetch them; the type test and the
        // pointer are made by hand.
        if (!list[i].is_object())
            Refuse(MakeError(
                TPlotFileFault::WrongType, IDS_PLOTFILE_WANT_OBJECT, AtMember("/kept/" + index)));
        const TMembers m(list[i], "/kept/" + index);
        // Read before the rest, because the definition is constructed with its mode and
        // ReadDefinition chooses the text members by it.
        const auto mode =
            static_cast<TFunctionMode>(m.Named("mode", ModeNames(), IDS_PLOTFILE_BAD_MODE));
        TKeptFunction k {TFunctionDefinition(mode), 0, true};
        ReadDefinition(m, k.Definition);
        // Any name of the colour table is accepted at this point; whether the colour is one of
        // KeptColors is a matter for the document's checks, with a fault of its own.
        k.Color = m.Named("color", ColorNames(), IDS_PLOTFILE_BAD_COLOR);
        k.Visible = m.Boolean("visible");
        kept.push_back(std::move(k));
    }
    return kept;
}

TPlotDocument ReadDocument(const TJson &root)
{
    if (!root.is_object())
        Refuse(MakeError(TPlotFileFault::NotPlotFile, IDS_PLOTFILE_NOT_PLOT));
    // Looked up without TMembers, so that a missing "format", or one of another type, says that
    // this is no plot file instead of naming a missing or mistyped member.
    const auto format = root.find("format");
    if (format == root.end() || !format->is_string() || *format != PLOT_FILE_FORMAT)
        Refuse(MakeError(TPlotFileFault::NotPlotFile, IDS_PLOTFILE_NOT_PLOT));
    const TMembers file(root, "");
    const long long version = file.Integer("version");
    // Comes before the other members are read, so a file of another version is refused for its
    // version and not for a member that differs. The text is put together here because the two
    // numbers stand inside the sentence, where MakeError has no room for them.
    if (version != PLOT_FILE_VERSION) {
        TPlotFileError e;
        e.Fault = TPlotFileFault::Version;
        e.Pointer = "/version";
        e.Text = pm::LoadString(IDS_PLOTFILE_VERSION_OTHER) + std::to_string(version) +
            pm::LoadString(IDS_PLOTFILE_VERSION_READ) + std::to_string(PLOT_FILE_VERSION) + ".";
        Refuse(e);
    }
    // The defaults give Standard and Parametric their modes, which ReadDefinition relies on below.
    TPlotDocument doc;
    doc.Mode = static_cast<TFunctionMode>(file.Named("mode", ModeNames(), IDS_PLOTFILE_BAD_MODE));
    doc.OutputTarget =
        static_cast<std::uint8_t>(file.Named("output", OutputNames(), IDS_PLOTFILE_BAD_OUTPUT));
    ReadDefinition(file.Object("standard"), doc.Standard);
    ReadDefinition(file.Object("parametric"), doc.Parametric);
    const TMembers deriv = file.Object("derivatives");
    doc.DerivFlags = static_cast<std::uint8_t>((deriv.Boolean("f1") ? DERIV_F1 : 0) |
        (deriv.Boolean("f2") ? DERIV_F2 : 0) | (deriv.Boolean("f3") ? DERIV_F3 : 0));
    doc.Settings = ReadSettings(file.Object("settings"));
    doc.Kept = ReadKept(file);
    // Covers what the reading left open, such as ranges and steps. As this runs last, a missing or
    // mistyped member anywhere is reported before a value that is out of range.
    TPlotFileError error;
    if (!ValidatePlotDocument(doc, error))
        Refuse(error);
    return doc;
}

// The bytes of a regular file, at most PLOT_FILE_MAX_BYTES of them.
bool ReadBytes(const std::string &path, std::string &bytes, TPlotFileError &error)
{
    // Non-blocking, so that a named pipe without a writer is refused instead of waited for.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // errno is tested before MakeError runs, since loading the message could change it.
        error = errno == ENOENT ? MakeError(TPlotFileFault::NotFound, IDS_PLOTFILE_NOT_FOUND)
                                : MakeError(TPlotFileFault::CannotRead, IDS_PLOTFILE_CANNOT_READ);
        return false;
    }
    struct stat st { };
    // Asks about the open descriptor and not the path, so the type tested is that of the file read
    // below, even if the name is given to another file meanwhile. When the call fails, ok skips
    // both the type test and the loop and leads to CannotRead.
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        error = MakeError(TPlotFileFault::NotAFile, IDS_PLOTFILE_NOT_A_FILE);
        ::close(fd);
        return false;
    }
    std::string read;
    char block[65536];
    // The limit is applied to the bytes actually read, so a file that grows meanwhile is caught
    // too. With full blocks, 16 reads reach exactly 1048576 bytes and the loop goes on: end of
    // file then means the size is allowed, one more byte means it is too large. At most one block
    // beyond the limit is held.
    while (ok && read.size() <= PLOT_FILE_MAX_BYTES) {
        const ssize_t n = ::read(fd, block, sizeof block);
        // A signal interrupted the read before any data came; the same read is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        else if (n == 0)
            break;
        else
            read.append(block, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!ok) {
        error = MakeError(TPlotFileFault::CannotRead, IDS_PLOTFILE_CANNOT_READ);
        return false;
    }
    if (read.size() > PLOT_FILE_MAX_BYTES) {
        error = MakeError(TPlotFileFault::TooLarge, IDS_PLOTFILE_TOO_LARGE);
        return false;
    }
    bytes = std::move(read);
    return true;
}

} // namespace

bool ParsePlotFile(std::string_view bytes, TPlotDocument &doc, TPlotFileError &error)
{
    try {
        // The assignment happens after the whole document has been read and checked, which is why
        // a refusal leaves doc untouched. Other exceptions, such as a lack of memory, are not
        // caught and reach the caller.
        doc = ReadDocument(ParseJson(bytes));
        error = {};
        return true;
    } catch (const TRefusal &r) {
        error = r.Error;
        return false;
    }
}

bool ReadPlotFile(const std::string &path, TPlotDocument &doc, TPlotFileError &error)
{
    std::string bytes;
    // When ReadBytes fails it has already filled error, and the parser is not called, so the
    // message about the file is kept.
    return ReadBytes(path, bytes, error) && ParsePlotFile(bytes, doc, error);
}
