#include "platform/helppage.h"

#include <string_view>

namespace pm {

namespace {

void AppendEscaped(std::string &out, std::string_view text)
{
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
}

// Escapes text and turns [[id|text]] into links; an unclosed link stays text.
void AppendInline(std::string &out, std::string_view text)
{
    while (!text.empty()) {
        std::size_t open = text.find("[[");
        std::size_t bar = open == std::string_view::npos ? open : text.find('|', open);
        std::size_t close = bar == std::string_view::npos ? bar : text.find("]]", bar);
        if (close == std::string_view::npos) {
            AppendEscaped(out, text);
            return;
        }
        AppendEscaped(out, text.substr(0, open));
        out += "<a href=\"panel:";
        AppendEscaped(out, text.substr(open + 2, bar - open - 2));
        out += "\">";
        AppendEscaped(out, text.substr(bar + 1, close - bar - 1));
        out += "</a>";
        text.remove_prefix(close + 2);
    }
}

// Writes one page line by line: a line either continues the open block (paragraph, list item,
// example) or closes it and opens its own.
class PageWriter {
public:
    explicit PageWriter(std::string_view title)
    {
        html_ = "<h2>";
        AppendEscaped(html_, title);
        html_ += "</h2>\n";
    }

    void Line(std::string_view line)
    {
        if (TrimHelpLine(line).empty())
            Close();
        else if (line.starts_with("== "))
            Heading(TrimHelpLine(line.substr(3)));
        else if (line.starts_with("- "))
            ListItem(TrimHelpLine(line.substr(2)));
        else if (line.starts_with("  ") && block_ != Block::List)
            Example(line.substr(2));
        else
            Plain(TrimHelpLine(line));
    }

    std::string Finish()
    {
        Close();
        return std::move(html_);
    }

private:
    enum class Block { None, Paragraph, List, Pre };

    void Close()
    {
        switch (block_) {
        case Block::Paragraph: html_ += "</p>\n"; break;
        case Block::List: html_ += "</li></ul>\n"; break;
        case Block::Pre: html_ += "</pre>\n"; break;
        case Block::None: break;
        }
        block_ = Block::None;
    }

    void Heading(std::string_view text)
    {
        Close();
        html_ += "<h3>";
        AppendInline(html_, text);
        html_ += "</h3>\n";
    }

    // Continues the open block if it is of that kind (after the separator), else closes the
    // open block and opens one of that kind.
    void Enter(Block block, const char *open, const char *separator)
    {
        if (block_ == block) {
            html_ += separator;
            return;
        }
        Close();
        html_ += open;
        block_ = block;
    }

    void ListItem(std::string_view text)
    {
        Enter(Block::List, "<ul><li>", "</li><li>");
        AppendInline(html_, text);
    }

    // A line shown as typed: its blanks after the indent stay.
    void Example(std::string_view text)
    {
        Enter(Block::Pre, "<pre>", "\n");
        AppendInline(html_, text);
    }

    // Continues a paragraph or list item; after an example it starts a paragraph.
    void Plain(std::string_view text)
    {
        if (block_ == Block::List)
            html_ += " ";
        else
            Enter(Block::Paragraph, "<p>", " ");
        AppendInline(html_, text);
    }

    std::string html_;
    Block block_ = Block::None;
};

} // namespace

std::string HelpPanelHtml(const HelpPanel &panel)
{
    PageWriter page(panel.title);
    std::string_view text = panel.text;
    while (!text.empty()) {
        std::size_t eol = text.find('\n');
        page.Line(text.substr(0, eol));
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    }
    return page.Finish();
}

} // namespace pm
