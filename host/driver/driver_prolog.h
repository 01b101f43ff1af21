// The procedure set the host's PostScript driver writes in the prolog of every job: the short
// names its own code and a rendering plug-in's code use, the feature brackets, and the N-up
// dictionary whose procedures lay the pages of a sheet out.
#pragma once

#include <string>

namespace qdhost {

// The prolog's procedure set, as written between %%BeginProlog and the plug-in's code at the
// end of the prolog. It defines in userdict:
//   d def, ld load def, bd bind def, ! pop, ~ exch, @ dup, $ roll, ^ index, ? ifelse, V div,
//   + translate, +S scale, R rotate, T true, F false, N newpath, : gsave, ; grestore,
//   rc rectclip, rs rectstroke, Lw setlinewidth, U userdict, ` begin, E end, and LH, the
//   procedure that ends a page (showpage until N-up redirects it); $m, the matrix of the
//   device space (the job's mysetup, see device_space.h) that N-up lays a sheet out in;
//   featurebegin {code} featurecleanup: runs the code, and when it fails reports
//   "%%[ Feature failed: <error> ]%%" on the output and goes on, with the operand and
//   dictionary stacks as they were;
//   QDNup, the N-up dictionary, on the dictionary stack of a job that lays several pages on
//   a sheet. Its definenup (eight values: first row, border width, angle, unused, page width
//   and height, columns, rows) and startnup (first column and two values it drops) lay one
//   page on a sheet until a plug-in's N-up procedures replace them; its nupsheet (angle,
//   the page's imageable width and height on the sheet in points, columns and rows of the
//   sheet turned by the angle) takes the job's mysetup into $m and starts a sheet with them,
//   from the first cell and border that a plug-in's page setup left on the stack
//   ("/definenup where {column row border} if" leaves QDNup and the three values) or from
//   the first cell without a border; its nupclean drops the copies of QDNup that such
//   "where" tests leave on top of the stack, as nupsheet does too.
const std::string& DriverProcSet();

} // namespace qdhost
