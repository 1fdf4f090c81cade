// What the module knows of each web view it made: the label and whether it carries the bridge.
#pragma once

#include <map>
#include <string>

#include <webkit2/webkit2.h>

namespace hearth::gtk {

struct view_record {
    std::string label;
    bool has_bridge = false;  // opened on the app origin
    GtkWidget* window = nullptr;
};

class view_registry {
public:
    void add(WebKitWebView* view, view_record record) { views_[view] = std::move(record); }
    void remove(WebKitWebView* view) { views_.erase(view); }
    const view_record* find(WebKitWebView* view) const {
        const auto found = views_.find(view);
        return found == views_.end() ? nullptr : &found->second;
    }
    WebKitWebView* find_label(const std::string& label) const {
        for (const auto& [view, record] : views_)
            if (record.label == label) return view;
        return nullptr;
    }
    bool empty() const { return views_.empty(); }

private:
    std::map<WebKitWebView*, view_record> views_;
};

}  // namespace hearth::gtk
