#pragma once
#include <string>

// The library's calls into the host activity. A method the host does not offer writes its
// failure line to the log and gives the empty result: nothing, false or the empty text.
class MyJni {
public:
    static void moreGame();
    static bool isShowMore();
    static std::string getAboutString();
    static void showCustomerService();
    static void exit();

    // Tells the host which functions answer the activity's nOnPause, nOnResume and nOnExit.
    static void registerNatives();
};
