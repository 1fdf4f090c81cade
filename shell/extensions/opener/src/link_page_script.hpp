// The page script that sends new-window link clicks to the system's browser.
#pragma once

#include <string_view>

namespace hearth {

// A primary-button click without Alt or Meta, not handled by the page, on a link that opens a new
// window (target "_blank", or Ctrl or Shift held) to an http:, https:, mailto: or tel: address.
inline constexpr std::string_view link_page_script = R"js((function () {
  var schemes = ["http:", "https:", "mailto:", "tel:"];
  var linkOf = function (event) {
    var path = typeof event.composedPath === "function" ? event.composedPath() : [event.target];
    for (var i = 0; i < path.length; i++) {
      var node = path[i];
      if (node && typeof node.tagName === "string" && node.tagName.toUpperCase() === "A" &&
          typeof node.href === "string" && node.href !== "") {
        return node;
      }
    }
    return null;
  };
  window.addEventListener("click", function (event) {
    if (event.defaultPrevented || event.button !== 0 || event.altKey || event.metaKey) return;
    var link = linkOf(event);
    if (!link) return;
    if (!(link.target === "_blank" || event.ctrlKey || event.shiftKey)) return;
    var address;
    try { address = new URL(link.href, window.location.href); } catch (failure) { return; }
    if (schemes.indexOf(address.protocol) < 0) return;
    event.preventDefault();
    window.__HEARTH__.invoke("plugin:opener|open_url", { url: address.href }).catch(function () {});
  });
})();
)js";

}  // namespace hearth
