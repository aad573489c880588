#pragma once

// The native methods the host activity calls on its own thread. Pause and resume hand their
// work to a short-lived worker that waits for the save to be loaded; the work of the events
// is done in the order the host reported them. Exit works at once on the calling thread.
void nOnPause();
void nOnResume();
void nOnExit();
