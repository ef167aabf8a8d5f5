// The four list windows: one row of two labels per entry, rebuilt from the data at every show.
#include "ui/layout/markup_escape.h"
#include "ui/windows/service_windows.h"

namespace cf::windows {

using layout::ElementId;

namespace {

// Builds the markup of one entry. With prefix "friends", first "name" and state "online" the first
// label gets the styles friends.item.name,friends.item.name.online; an empty state leaves only
// friends.item.name.
std::string row(const std::string& prefix, const char* first, const char* second,
                const std::string& state, std::string_view a, std::string_view b) {
  const std::string suffix = state.empty() ? "" : "," + prefix + ".item." + first + "." + state;
  const std::string suffix2 = state.empty() ? "" : "," + prefix + ".item." + second + "." + state;
  // The text is escaped for drawing first and for markup last, because the markup is parsed before
  // the text gets drawn. Names and descriptions come from the service and may hold markup
  // characters.
  return "<multielement style[" + prefix + ".item]><label style[" + prefix + ".item." + first +
         suffix + "]>" + layout::escape_markup_text(escape_for_drawing(a)) +
         "</label><label style[" + prefix + ".item." + second + suffix2 + "]>" +
         layout::escape_markup_text(escape_for_drawing(b)) + "</label></multielement>";
}

}  // namespace

// Shared last step of the list windows: swaps the container's children for the new rows, then
// shows the window and marks it open. Without the container it reports the given message and
// leaves the window as it was.
void ServiceWindows::show_list(WindowKind k, const char* container, const char* missing,
                               const std::string& rows) {
  const ElementId box = find(k, container);
  if (!box.valid()) {
    service_.error_always(missing);
    return;
  }
  // Replacing rather than appending keeps a second show from listing entries twice.
  engine_->replace_children(root(k), box, rows);
  engine_->show(root(k));
  mark_open(k);
}

void ServiceWindows::orv_show_highscore(int list) {
  ensure_loaded(WindowKind::highscore);
  // Checked before anything is changed, so an unknown list leaves the title and rows of the
  // previous show in place.
  if (!lists_.highscore_list_exists(list)) {
    service_.error_always("orv_show_highscore: Highscore list does not exist");
    return;
  }
  const ElementId box = find(WindowKind::highscore, "highscores.container");
  const ElementId title = find(WindowKind::highscore, "highscores.title");
  // Both elements are required up front, so the title is not changed in a window that cannot take
  // the rows.
  if (!box.valid() || !title.valid()) {
    service_.error_always(
        "The highscore screen needs a 'highscore-container' and a 'highscore-title' element to "
        "function properly");
    return;
  }
  // Plain text, like every row: a "#" in the title is no line break.
  set_text(title, escape_for_drawing(lists_.highscore_list_title(list)));
  std::string rows;
  for (int i = 0; i < lists_.highscore_count(list); ++i) {
    // No state is passed, so score rows carry only the base styles.
    rows += row("highscores", "name", "score", "", lists_.highscore_name(list, i),
                to_display(lists_.highscore_score(list, i)));
  }
  // The container was already found above, which is why no message is given for its absence.
  show_list(WindowKind::highscore, "highscores.container", "", rows);
}

void ServiceWindows::orv_show_achievements() {
  ensure_loaded(WindowKind::achievements);
  // Both texts come from the engine's constants and are read once per show, ahead of the loop; a
  // changed constant appears when the window is shown again.
  const std::string reached =
      to_display(engine_->parse_value("@txt_reached", &engine_->constants()));
  const std::string not_reached =
      to_display(engine_->parse_value("@txt_not_reached", &engine_->constants()));
  std::string rows;
  for (int i = 0; i < lists_.achievement_count(); ++i) {
    const std::string id = lists_.achievement_find(i);
    const bool done = lists_.achievement_isreached(id);
    // The same flag picks the style state and the text of the second label, so the two cannot
    // disagree.
    rows += row("achievements", "title", "reached", done ? "reached" : "notreached",
                lists_.achievement_description(id), done ? reached : not_reached);
  }
  show_list(WindowKind::achievements, "achievements.container",
            "The achievement screen needs an 'achievements.container' element to function properly",
            rows);
}

// Shows the description and the current value of each statistic. The rows are a snapshot: a value
// that changes while the window is open appears at the next show.
void ServiceWindows::orv_show_statistics() {
  ensure_loaded(WindowKind::statistics);
  std::string rows;
  for (int i = 0; i < lists_.statistic_count(); ++i) {
    const std::string id = lists_.statistic_find(i);
    rows += row("statistics", "title", "value", "", lists_.statistic_description(id),
                to_display(lists_.statistic_get(id)));
  }
  show_list(WindowKind::statistics, "statistics.container",
            "The statistics screen needs an 'statistics.container' element to function properly",
            rows);
}

void ServiceWindows::orv_show_friends() {
  ensure_loaded(WindowKind::friends);
  const std::string online = to_display(engine_->parse_value("@txt_online", &engine_->constants()));
  const std::string offline =
      to_display(engine_->parse_value("@txt_offline", &engine_->constants()));
  std::string rows;
  for (int i = 0; i < lists_.friend_count(); ++i) {
    // The user id ties the name and the online state to the same friend; the position serves only
    // to fetch that id.
    const std::int64_t id = lists_.friend_get(i);
    const bool on = lists_.friend_isonline(id);
    // A friend who is online gets the style state "online" on both labels and the @txt_online
    // text; otherwise both follow the offline case.
    rows += row("friends", "name", "status", on ? "online" : "offline", lists_.friend_name(id),
                on ? online : offline);
  }
  show_list(WindowKind::friends, "friends.container",
            "The friends screen needs an 'friends.container' element to function properly", rows);
}

}  // namespace cf::windows
