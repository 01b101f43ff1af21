// The module's tables and their built-in contents.
#include "render_tables.h"

constinit RenderTables ModuleTables = {kBuiltInPaperTable, kBuiltInCopyMinimum, kBuiltInCopyLimit};

DevModeTables ModuleDevModeTables() {
    return {&ModuleTables.papers, ModuleTables.copyLimit};
}
