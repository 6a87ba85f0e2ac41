#pragma once

// A screen reader started at any time hears the program. Qt serves the accessibility bus only
// while its status (org.a11y.Status on the session bus: ScreenReaderEnabled or IsEnabled) says
// a client listens, but Qt 6.4 reads that status once, at start-up, and never again: a reader
// started later never finds the program. Here Qt's bridge joins the bus whenever there is one,
// and is switched on and off as the status changes, so that with no client listening Qt and
// the view make nothing for one, as before. Later Qt versions follow the status themselves.

namespace tesu {

// Called before the application object is made, which starts Qt's bridge.
void JoinAccessibilityBusWhenThere();
// Called once the application object is made; follows the status while it lives.
void FollowAccessibilityStatus();

} // namespace tesu
