// What a screen reader makes of an up-down spinner: a spin button with its value, its range and
// the actions "増やす" and "減らす", and its two arrows as buttons of their own, named after the
// value they change ("第 1 グループ 時 増やす"), for readers that explore by pointer or review.
#pragma once

// Called by every UpDownSpinner: the interface is installed with the first one.
void Install_Up_Down_Spinner_Accessible();
