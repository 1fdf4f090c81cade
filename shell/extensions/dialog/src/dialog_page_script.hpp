// The page script of the dialog extension: window.alert and window.confirm as native boxes.
#pragma once

#include <string_view>

namespace hearth {

// alert(text) sends "plugin:dialog|message" and returns at once; confirm(text) sends
// "plugin:dialog|confirm" and returns a promise of the answer.
inline constexpr std::string_view dialog_page_script = R"js((function () {
  var invoke = function (command, args) { return window.__HEARTH__.invoke(command, args); };
  window.alert = function (text) {
    invoke("plugin:dialog|message", { message: String(text) }).catch(function () {});
  };
  window.confirm = function (text) {
    return invoke("plugin:dialog|confirm", { message: String(text) });
  };
})();
)js";

}  // namespace hearth
