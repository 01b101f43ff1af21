// The three fixed notice lines of the Version page: the template's own texts, and the
// built-in lines that the page shows when the capability file gives none. Narrow string
// literals, so that the resource compiler can read the file; C++ widens them with u"" X.
#pragma once

#define NOTICE_LINE1_TEXT "T610 Series PostScript Driver Plug-ins"
#define NOTICE_LINE2_TEXT "Copyright (C) The T610 Driver Authors"
#define NOTICE_LINE3_TEXT "All rights reserved."
