// What a screen reader finds in a group frame of the main window: the frame by its group name,
// and the check boxes and boxes of its ten rows. The 50 "-" between the octet boxes, painted by
// the frame, are not there: they are decoration, and a reader would say "minus" between every
// two octets.
#pragma once

// Called by every GroupFrame: the interface is installed with the first one.
void Install_Group_Frame_Accessible();
