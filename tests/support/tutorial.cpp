/*
 * Sets SaveData's help flags 0 to 15 and _isHelpGemGet.
 */
#include "support/tutorial.h"

#include "save/SaveData.h"

void markTutorialDone() {
    for (int step = 0; step < 16; ++step) SaveData::isHelpClean(step) = true;
    SaveData::_isHelpGemGet = true;
}
