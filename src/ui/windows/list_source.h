#pragma once
// The service data that the four list windows show, in the order in which the client holds it.
// An unknown list, name or id reads as empty or zero.
#include <cstdint>
#include <string>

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

}  // namespace cf::windows
