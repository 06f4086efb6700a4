// The panel-to-page rendering: turns a help panel into the HTML page the help window shows.
// The panel's title becomes an <h2> heading; of its text, paragraphs become <p>, "== " headings
// <h3>, "- " items one <ul> per run of items (an indented line continues the item), lines indented
// by two blanks <pre> with the two blanks taken off, and [[<id>|<text>]] a link
// <a href="panel:<id>">. Everything else is escaped, so the page shows the text as written.
#pragma once

#include <string>

#include "platform/helplibrary.h"

namespace pm {

std::string HelpPanelHtml(const HelpPanel &panel);

} // namespace pm
