// Mark: setting and passing the turn.
#include "Mark.h"

// Called by the tests only (docs/DELIBERATE.md, "setMark used only by the tests").
void setMark(Mark& mark) {
    mark = Mark::X;
}

// Anything but X becomes X, so a stray Empty can never stall the turn.
void changeMark(Mark& mark) {
    mark = (mark == Mark::X) ? Mark::O : Mark::X;
}
