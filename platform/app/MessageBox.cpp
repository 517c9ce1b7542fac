#include "platform/app/MessageBox.h"

#include "platform/core/Log.h"

namespace ld {
namespace {

struct State {
    MessageBox::Presenter presenter;
    std::vector<MessageBox::Record> records;
    bool recording = false;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void MessageBox::show(const std::string& text, const std::string& title) {
    Log::warning("message box \"" + title + "\": " + text);
    State& s = state();
    if (s.recording) {
        s.records.push_back({text, title});
    }
    if (s.presenter) {
        s.presenter(text, title);
    }
}

void MessageBox::setPresenter(Presenter presenter) {
    state().presenter = std::move(presenter);
}

void MessageBox::setRecording(bool on) {
    state().recording = on;
}

const std::vector<MessageBox::Record>& MessageBox::recorded() {
    return state().records;
}

void MessageBox::clearRecorded() {
    state().records.clear();
}

}  // namespace ld
