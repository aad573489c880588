#include "support/tutorial.h"

#include "save/SaveData.h"

void markTutorialDone() {
    for (bool* flag :
         {&SaveData::_isHelpClean_00, &SaveData::_isHelpClean_01, &SaveData::_isHelpClean_02,
          &SaveData::_isHelpClean_03, &SaveData::_isHelpClean_04, &SaveData::_isHelpClean_05,
          &SaveData::_isHelpClean_06, &SaveData::_isHelpClean_07, &SaveData::_isHelpClean_08,
          &SaveData::_isHelpClean_09, &SaveData::_isHelpClean_10, &SaveData::_isHelpClean_11,
          &SaveData::_isHelpClean_12, &SaveData::_isHelpClean_13, &SaveData::_isHelpClean_14,
          &SaveData::_isHelpClean_15, &SaveData::_isHelpGemGet}) {
        *flag = true;
    }
}
