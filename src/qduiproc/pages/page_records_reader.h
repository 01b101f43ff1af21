// Gives the constraint engine the records of a page or sub-dialog: the settings record and
// installed options of the page context that the window keeps.
#pragma once

// Installs the reader; the library does this when it is attached.
void InstallPageRecordsReader();
