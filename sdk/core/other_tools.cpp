// The platform tools that add behaviour of their own: the settings page title, and the stored
// receivers of the QR code, camera authorisation and file selector answers.
#include "engine/core/log.h"
#include "framework/data/clog.h"
#include "framework/media/lang/lang_module.h"
#include "sdk/core/sdk_tool_manager.h"
#include "sdk/core/util.h"

namespace sdk {

void SDKToolManager::StartSettingStatic_M(const std::string& pageTitle) {
    std::string title = pageTitle;
    if (gf::LangModule::IsChinaPhone && title.empty()) title = "更多设置";
    StartSettingStatic(title);
}

void SDKToolManager::createQRcodeAsyncStatic_Override(
    const std::string& content, int widthPix, int heightPix, int padding,
    std::function<void(const std::string&)> callback) {
    QRcodeCallback = std::move(callback);
    CreateQRcodeAsyncStatic(content, widthPix, heightPix, padding);
}

void SDKToolManager::createQRcodeCallback(const std::string& path) {
    if (QRcodeCallback) QRcodeCallback(path);
}

void SDKToolManager::ShowPhotoCameraAuthorizationStatic_Override(
    int type, std::function<void(int, int)> Result) {
    ShowPhotoCameraAuthorizationCallback = std::move(Result);
    ShowPhotoCameraAuthorizationStatic(type);
}

void SDKToolManager::showPhotoCameraAuthorizationCallback(const std::string& data) {
    const AnswerData answer = Util::DataParse(data);
    const std::string t = answer.Text("type"), r = answer.Text("result");
    eng::log::info("解析相机/相册权限申请回调：videoFlag[" + t + "] result[" + r + "] ");
    if (ShowPhotoCameraAuthorizationCallback)
        ShowPhotoCameraAuthorizationCallback(Util::ParseInt32(t).value_or(0),
                                             Util::ParseInt32(r).value_or(0));
}

void SDKToolManager::FileSelector(const std::string& fileFormat,
                                  std::function<void(const std::string&)> callBack) {
    fileSelectorCallBack = std::move(callBack);
    FileSelectorStatic(fileFormat);
}

void SDKToolManager::serverFileSelectorCallBack(const std::string& data) {
    gf::CLog::Log(gf::LogTAG::SDK, "serverFileSelectorCallBack：" + data);
    const std::string path = Util::DataParse(data).Text("path");
    if (fileSelectorCallBack) fileSelectorCallBack(path);
}

}  // namespace sdk
