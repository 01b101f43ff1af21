/*
 * Keeps the driver's PostScript procedure set as one function-local static string, built on the
 * first call and returned by reference, so every caller shares the same text.
 */
#include "driver_prolog.h"

namespace qdhost {

const std::string& DriverProcSet() {
    // The short names are defined in userdict before QDNup's procedures, which use them.
    // featurebegin pushes the dictionary count and a mark; featurecleanup clears back to that
    // mark, then ends as many dictionaries as the failed code left open beyond that count.
    static const std::string procSet = R"(%%BeginResource: procset QDHostDriver 1.0 0
userdict begin
/bd {bind def} bind def
/d /def load def
/ld {load def} bd
/! /pop load d /~ /exch load d /@ /dup load d /$ /roll load d /^ /index load d
/? /ifelse load d /V /div load d /+ /translate load d /+S /scale load d /R /rotate load d
/T true d /F false d /N /newpath load d /: /gsave load d /; /grestore load d
/rc /rectclip load d /rs /rectstroke load d /Lw /setlinewidth load d
/U /userdict load d /` /begin load d /E /end load d
/LH {showpage} d
/featurebegin {countdictstack mark} bd
/featurecleanup {
  stopped {cleartomark (%%[ Feature failed: ) print $error /errorname get 64 string cvs print
    ( ]%%\n) print} {cleartomark} ifelse
  countdictstack ~ sub @ 0 gt {{end} repeat} {!} ifelse
} bd
/$m matrix d
/QDNup 40 dict d
/QDNupArgs 10 dict d
end
QDNup begin
/definenup {8 {!} repeat} bd
/startnup {! ! !} bd
/nupclean {{count 0 gt {@ QDNup eq} {F} ? {!} {exit} ?} loop} bd
/nupsheet {
  QDNupArgs begin /ny ~ d /nx ~ d /ph ~ d /pw ~ d /ang ~ d
  count 4 ge {3 ^ QDNup eq} {F} ?
  {/b ~ d /f ~ d /m ~ d !} {/b 0 d /f 0 d /m 0 d} ?
  nupclean mysetup $m copy ! m 0 0 f b ang 0 pw ph nx ny end definenup startnup
} bd
end
%%EndResource
)";
    return procSet;
}

} // namespace qdhost
