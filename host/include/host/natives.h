#pragma once
#include <string>
#include <vector>

// The library's native methods as the host activity sees them: the library registers them
// when it is loaded, and the activity calls them when it pauses, resumes or the player leaves.
namespace host {

using NativeFunction = void (*)();

struct NativeMethod {
    std::string name;
    std::string signature;
    NativeFunction function;
};

// Replaces earlier registrations of the same names. False (with a log line) for a method
// that is not "()V" or has no function.
bool registerNatives(const std::string& className, const std::vector<NativeMethod>& methods);
void unregisterNatives(const std::string& className);

// The activity's lifecycle calls: nOnPause, nOnResume and nOnExit of the activity's class.
// False, with a log line, when the library did not register that native.
bool activityPaused();
bool activityResumed();
bool activityExited();

}  // namespace host
