#pragma once
// The service data that the four list windows show, in the order in which the client holds it.
// An unknown list, name or id reads as empty or zero.
#include <cstdint>
#include <string>

#include "platform/base/value.h"

namespace cf::windows {

class ListSource {
 public:
  virtual ~ListSource() = default;

  virtual bool highscore_list_exists(int list) const = 0;
  virtual std::string highscore_list_title(int list) const = 0;
  virtual int highscore_count(int list) const = 0;
  virtual std::string highscore_name(int list, int position) const = 0;
  virtual double highscore_score(int list, int position) const = 0;

  virtual int achievement_count() const = 0;
  virtual std::string achievement_find(int position) const = 0;
  virtual std::string achievement_description(const std::string& short_name) const = 0;
  virtual bool achievement_isreached(const std::string& short_name) const = 0;

  virtual int statistic_count() const = 0;
  virtual std::string statistic_find(int position) const = 0;
  virtual std::string statistic_description(const std::string& short_name) const = 0;
  virtual double statistic_get(const std::string& short_name) const = 0;

  virtual int friend_count() const = 0;
  virtual std::int64_t friend_get(int position) const = 0;
  virtual std::string friend_name(std::int64_t user_id) const = 0;
  virtual bool friend_isonline(std::int64_t user_id) const = 0;
};

// A client that holds no lists yet: every collection is empty.
class NoLists final : public ListSource {
 public:
  bool highscore_list_exists(int) const override { return false; }
  std::string highscore_list_title(int) const override { return ""; }
  int highscore_count(int) const override { return 0; }
  std::string highscore_name(int, int) const override { return ""; }
  double highscore_score(int, int) const override { return 0; }
  int achievement_count() const override { return 0; }
  std::string achievement_find(int) const override { return ""; }
  std::string achievement_description(const std::string&) const override { return ""; }
  bool achievement_isreached(const std::string&) const override { return false; }
  int statistic_count() const override { return 0; }
  std::string statistic_find(int) const override { return ""; }
  std::string statistic_description(const std::string&) const override { return ""; }
  double statistic_get(const std::string&) const override { return 0; }
  int friend_count() const override { return 0; }
  std::int64_t friend_get(int) const override { return 0; }
  std::string friend_name(std::int64_t) const override { return ""; }
  bool friend_isonline(std::int64_t) const override { return false; }
};

}  // namespace cf::windows
