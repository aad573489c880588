#pragma once

// Marks every tutorial step done, so no help overlay comes up in a test that is about something
// else.
void markTutorialDone();
