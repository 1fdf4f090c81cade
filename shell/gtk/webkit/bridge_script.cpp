/*
 * Builds the page-side script that defines a frozen, non-configurable window.__HEARTH__.invoke. It
 * does so by filling the markers of a JavaScript template with the bridge path, header names,
 * content types, answer statuses and the invoke key.
 */
#include "bridge_script.hpp"

#include <nlohmann/json.hpp>

#include "bridge_protocol.hpp"
#include "hearth/command_call.hpp"

namespace hearth::gtk {

namespace {

// invoke(command, payload, options): payload is a JSON-able value or raw bytes (an ArrayBuffer
// or any view on one), sent unchanged as the body; options.headers adds request headers. The
// promise resolves with the JSON answer or rejects with the error value.
constexpr std::string_view script_template = R"js((function () {
  "use strict";
  const invokeKey = @KEY@;
  const address = location.origin + @PATH@;
  const post = window.fetch.bind(window);
  const isBytes = (value) => value instanceof ArrayBuffer || ArrayBuffer.isView(value);

  async function invoke(command, payload, options) {
    const headers = new Headers((options && options.headers) || {});
    headers.set(@COMMAND_HEADER@, encodeURIComponent(String(command)));
    headers.set(@KEY_HEADER@, invokeKey);
    let body;
    if (isBytes(payload)) {
      headers.set("Content-Type", @BYTES_TYPE@);
      headers.set(@LENGTH_HEADER@, String(payload.byteLength));
      body = payload;
    } else {
      headers.set("Content-Type", @JSON_TYPE@);
      body = JSON.stringify(payload === undefined ? {} : payload);
    }
    const response = await post(address, { method: "POST", headers, body });
    const text = await response.text();
    if (response.status !== @OK@ && response.status !== @ERROR@) {
      throw new Error("the native side refused the call (status " + response.status + ")");
    }
    const value = text.length ? JSON.parse(text) : null;
    if (response.status === @OK@) return value;
    throw value;
  }

  Object.defineProperty(window, "__HEARTH__", {
    value: Object.freeze({ invoke }),
    writable: false,
    configurable: false,
    enumerable: false,
  });
})();
)js";

void replace_all(std::string& text, std::string_view marker, const std::string& value) {
    // Each search resumes after the inserted value, so a value that contains its own marker is not
    // replaced again and the loop ends.
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
        text.replace(at, marker.size(), value);
}

// JSON string encoding gives a quoted, escaped JavaScript string literal, so quotes or backslashes
// in the text cannot end the literal early.
std::string js_string(std::string_view text) { return nlohmann::json(std::string(text)).dump(); }

}  // namespace

std::string bridge_script(std::string_view invoke_key) {
    std::string script(script_template);
    replace_all(script, "@KEY@", js_string(invoke_key));
    replace_all(script, "@PATH@", js_string(bridge_protocol::path));
    replace_all(script, "@COMMAND_HEADER@", js_string(bridge_protocol::command_header));
    replace_all(script, "@KEY_HEADER@", js_string(bridge_protocol::invoke_key_header));
    replace_all(script, "@LENGTH_HEADER@", js_string(bridge_protocol::body_length_header));
    replace_all(script, "@BYTES_TYPE@", js_string(bytes_content_type));
    replace_all(script, "@JSON_TYPE@", js_string(bridge_protocol::json_type));
    // Statuses go in as bare numbers, so the script compares response.status with numeric
    // literals; each of these markers occurs more than once.
    replace_all(script, "@OK@", std::to_string(bridge_protocol::answered_ok));
    replace_all(script, "@ERROR@", std::to_string(bridge_protocol::answered_error));
    return script;
}

}  // namespace hearth::gtk
