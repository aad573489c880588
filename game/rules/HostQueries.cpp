/*
 * Asks the Java activity's static getData for a value by key and two numbers, and hands the answer
 * on as text, int or double. Without the method, or with an answer that isn't text, the result is
 * an empty string, which the number forms turn into 0.
 */
#include <cstdlib>

#include "engine/log.h"
#include "host/bridge.h"
#include "rules/GlobalVariable.h"
#include "toolkit/LogTag.h"

namespace {

// Found once; a failed look-up is tried again at the next query.
host::MethodRef getDataMethod() {
    static host::MethodRef method;
    if (!method) {
        method = host::findStaticMethod(host::kActivityClass, "getData",
                                        "(Ljava/lang/String;II)Ljava/lang/String;");
    }
    return method;
}

}  // namespace

std::string GlobalVariable::getDataS(const std::string& key, int a, int b) {
    host::MethodRef method = getDataMethod();
    if (!method) {
        eng::log(eng::LogLevel::Debug, kt::LOG_TAG, "getData调用失败");
        return "";
    }
    host::Value answer = method->call({key, a, b});
    const std::string* text = std::get_if<std::string>(&answer);
    return text ? *text : "";
}

int GlobalVariable::getDataI(const std::string& key, int a, int b) {
    return std::atoi(getDataS(key, a, b).c_str());
}

// strtod also reads exponent form: "1e+06" gives 1000000 here but 1 through getDataI.
double GlobalVariable::getDataF(const std::string& key, int a, int b) {
    return std::strtod(getDataS(key, a, b).c_str(), nullptr);
}
