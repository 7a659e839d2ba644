/*
 * Serves the leaderboards over HTTP from an SQLite store. Open prepares the tables and registers
 * the routes, Bind takes the port and fixes the base address, and Listen then blocks until Stop,
 * so they are called in that order. Handlers that use the store check the request first and then
 * hold the store's mutex while they read or write. Board pages are filtered and cut to size in
 * memory after the lock is released. Avatars are not stored: a link carries a hash of the player's
 * id, and the picture is drawn from that hash.
 */
#include "backend/BackendServer.h"

#include <httplib.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <vector>

#include "backend/PngWriter.h"

namespace tavlo::backend {

using Json = nlohmann::ordered_json;

namespace {

int64_t Now() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Mixes in one byte at a time, wrapping at 64 bits, so a text gives the same value in every run.
// Avatar links and the default names of new players depend on it: changing a constant changes
// both.
uint64_t Hash(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Fills from the right and keeps the leading zeros, since the avatar route accepts exactly sixteen
// digits: 0x1f becomes fourteen zeros and "1f".
std::string Hex(uint64_t v) {
  static const char* d = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) out[i] = d[v & 15];
  return out;
}

void Reply(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

void BadRequest(httplib::Response& res, const std::string& why) { Reply(res, 400, Json{{"message", why}}); }

// The unsigned case has to come first: is_number_integer is true for unsigned values too, and
// 18446744073709551615 read as int64_t would turn into -1 and pass. A fraction such as 5.0 is
// refused.
bool IsInt32(const Json& v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= 2147483647ull;
  if (v.is_number_integer()) return v.get<int64_t>() >= -2147483648ll && v.get<int64_t>() <= 2147483647ll;
  return false;
}

// A request body that must be a JSON object.
bool BodyObject(const httplib::Request& req, httplib::Response& res, Json& out) {
  // Parsing with exceptions off marks malformed text as discarded instead of throwing. When this
  // returns false the 400 reply is already written, so the caller only has to return.
  out = Json::parse(req.body, nullptr, false);
  if (out.is_discarded() || !out.is_object()) {
    BadRequest(res, "the body must be a JSON object");
    return false;
  }
  return true;
}

bool ParseCount(const httplib::Request& req, const char* key, int lo, int hi, int& out) {
  if (!req.has_param(key)) return false;
  const std::string v = req.get_param_value(key);
  // Digits only, so signs and spaces are refused, and six at most, so stoi cannot overflow.
  if (v.empty() || v.size() > 6 || !std::all_of(v.begin(), v.end(), ::isdigit)) return false;
  out = std::stoi(v);
  return out >= lo && out <= hi;
}

// A player's picture: a face on a colour of its own, 32 x 32.
std::string Avatar(const std::string& key) {
  const uint64_t h = Hash(key);
  // Seven bits of the hash plus 60 keep each channel between 60 and 187. The body below uses half
  // of that, 30 to 93, so it stays darker than the background.
  const uint8_t r = 60 + (h & 0x7F), g = 60 + ((h >> 8) & 0x7F), b = 60 + ((h >> 16) & 0x7F);
  const int n = 32;
  std::vector<uint8_t> px(n * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      uint8_t* p = &px[(y * n + x) * 4];
      const int dx = x - 15, dy = y - 13;
      const bool face = dx * dx + dy * dy < 90;
      const bool eye = (y == 11 || y == 12) && (x == 11 || x == 12 || x == 18 || x == 19);
      const bool mouth = y == 18 && x >= 12 && x <= 18;
      const bool body = y >= 24 && std::abs(x - 15) < 11;
      // Eyes and mouth lie inside the face circle, so they are tested before it; otherwise the
      // face colour would cover them.
      if (eye || mouth) {
        p[0] = p[1] = p[2] = 30;
      } else if (face) {
        p[0] = 242, p[1] = 201, p[2] = 160;
      } else if (body) {
        p[0] = r / 2, p[1] = g / 2, p[2] = b / 2;
      } else {
        p[0] = r, p[1] = g, p[2] = b;
      }
      p[3] = 255;
    }
  return EncodePng(n, n, px);
}

}  // namespace

// One connection shared by the server's request threads. The methods here do not lock: a handler
// holds mutex across its whole group of calls, so EnsurePlayer and the write after it are not
// split by another request.
struct BackendServer::Db {
  sqlite3* db = nullptr;
  std::mutex mutex;
  // sqlite3_open can leave a handle behind even when it fails, so closing depends on the handle
  // and not on a successful Open.
  ~Db() {
    if (db) sqlite3_close(db);
  }

  bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  // A statement with bound text and number parameters, run to the end; rows go to `row`.
  struct Param {
    // Chooses which of the two values below is bound; the other is ignored.
    bool isText;
    std::string text;
    int64_t number;
  };
  static Param T(const std::string& s) { return {true, s, 0}; }
  static Param N(int64_t n) { return {false, "", n}; }
  bool Run(const char* sql, const std::vector<Param>& params, const std::function<void(sqlite3_stmt*)>& row = nullptr) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
    for (size_t i = 0; i < params.size(); ++i) {
      // SQLite numbers its parameters from 1. The text is bound as SQLITE_TRANSIENT, so SQLite
      // makes its own copy.
      const int at = static_cast<int>(i) + 1;
      if (params[i].isText)
        sqlite3_bind_text(st, at, params[i].text.c_str(), static_cast<int>(params[i].text.size()), SQLITE_TRANSIENT);
      else
        sqlite3_bind_int64(st, at, params[i].number);
    }
    int rc;
    // A SELECT stops here once per row, while a plain INSERT goes straight to SQLITE_DONE. Column
    // text is valid only until the next step, so a callback must copy what it keeps, as Text does.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
      if (row) row(st);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
  }
  static std::string Text(sqlite3_stmt* st, int col) {
    const unsigned char* t = sqlite3_column_text(st, col);
    return t ? reinterpret_cast<const char*>(t) : "";
  }

  void EnsurePlayer(const std::string& id, const std::string& device) {
    // A signed-in player is named after the last four digits: "fb:123456789" gives "Friend 6789".
    // The lower bound of 3 keeps the prefix out of short ones, so "fb:12" gives "Friend 12".
    std::string name = id.rfind("fb:", 0) == 0 ? "Friend " + id.substr(std::max<size_t>(3, id.size() - 4))
                                               : "Player " + Hex(Hash(id)).substr(0, 4);
    // An existing player keeps the stored name, device and creation time, so this can run before
    // every write.
    Run("INSERT OR IGNORE INTO players(id, name, device, created) VALUES(?, ?, ?, ?)",
        {T(id), T(name), T(device), N(Now())});
  }
};

BackendServer::BackendServer() : db_(std::make_unique<Db>()), http_(std::make_unique<httplib::Server>()) {}
// Defined here because unique_ptr needs the complete Db and httplib::Server types to delete them.
BackendServer::~BackendServer() = default;

bool BackendServer::Open(const std::string& dbPath, std::string& error) {
  if (sqlite3_open(dbPath.c_str(), &db_->db) != SQLITE_OK) {
    error = "cannot open " + dbPath + ": " + (db_->db ? sqlite3_errmsg(db_->db) : "out of memory");
    return false;
  }
  // Waits up to two seconds when another connection has the file locked, instead of failing at
  // once.
  sqlite3_busy_timeout(db_->db, 2000);
  // sqlite3_open does not read the file yet, so one that is not a database is first noticed here.
  // The key on (board, player) allows one row per player and board, and the ON CONFLICT clauses in
  // Routes rely on it.
  const bool ok = db_->Exec(
                      "CREATE TABLE IF NOT EXISTS players(id TEXT PRIMARY KEY, name TEXT NOT NULL, device TEXT, "
                      "created INTEGER)") &&
                  db_->Exec(
                      "CREATE TABLE IF NOT EXISTS scores(board INTEGER NOT NULL, player TEXT NOT NULL, score INTEGER "
                      "NOT NULL, class INTEGER, metadata TEXT, updated INTEGER NOT NULL, PRIMARY KEY(board, player))");
  if (!ok) {
    error = dbPath + " is not a backend store: " + sqlite3_errmsg(db_->db);
    return false;
  }
  Routes();
  return true;
}

int BackendServer::Bind(const std::string& host, int port) {
  http_->set_payload_max_length(64 * 1024);
  http_->set_keep_alive_max_count(20);
  const int bound = port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
  // The address is built from the port really bound, which matters when 0 was asked for. An IPv6
  // host contains colons, so brackets separate it from the port.
  if (bound > 0)
    baseUrl_ =
        "http://" + (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + std::to_string(bound);
  return bound;
}

void BackendServer::Listen() { http_->listen_after_bind(); }
void BackendServer::Stop() { http_->stop(); }

void BackendServer::Routes() {
  // The handlers keep this reference after Routes returns; Db sits behind a unique_ptr, so its
  // address does not change.
  Db& db = *db_;
  httplib::Server& s = *http_;
  using Req = httplib::Request;
  using Res = httplib::Response;

  s.Post("/v1/games/facebook/login", [&db](const Req& req, Res& res) {
    Json b;
    if (!BodyObject(req, res, b)) return;
    auto id = b.find("fbId"), token = b.find("fbToken");
    if (id == b.end() || !id->is_string() || token == b.end() || !token->is_string()) {
      BadRequest(res, "fbId and fbToken must be text");
      return;
    }
    const std::string fbId = id->get<std::string>();
    // Values of the wrong type got a 400 above; text that is not 1 to 32 digits, or an empty
    // token, gets a 401 here.
    if (fbId.empty() || fbId.size() > 32 || !std::all_of(fbId.begin(), fbId.end(), ::isdigit) ||
        token->get<std::string>().empty()) {
      Reply(res, 401, Json{{"message", "not a valid account"}});
      return;
    }
    // The token is only checked for presence: this backend knows no social network.
    std::lock_guard<std::mutex> lock(db.mutex);
    const std::string player = "fb:" + fbId, device = req.get_header_value("d");
    // The scores move below only when the "d" header named a device. Where both have a row the
    // higher score wins, so 900 on the device and 700 on the player leaves 900, and signing in
    // again does no harm. The device's own rows stay. The WHERE also lets SQLite tell ON CONFLICT
    // apart from a join's ON.
    db.EnsurePlayer(player, device);
    // What the device played before the sign-in goes with the player.
    if (!device.empty())
      db.Run(
          "INSERT INTO scores(board, player, score, class, metadata, updated) SELECT board, ?, score, class, "
          "metadata, updated FROM scores WHERE player = ? ON CONFLICT(board, player) DO UPDATE SET score = "
          "max(score, excluded.score)",
          {Db::T(player), Db::T(device)});
    Reply(res, 200, Json{{"message", "success"}});
  });

  // Builds the handler for both score routes. add is captured by value because the parameter is
  // gone once this returns, while db refers to the store itself.
  auto scoreRoute = [&db](bool add) {
    return [&db, add](const Req& req, Res& res) {
      Json b;
      if (!BodyObject(req, res, b)) return;
      // Twelve digits fit in 64 bits but not in 32.
      const int64_t board = std::stoll(req.matches[1]);
      auto pid = b.find("playerId"), score = b.find("score");
      // Each type test stands before the get that needs it, because get<std::string> throws on
      // anything but text.
      if (pid == b.end() || !pid->is_string() || pid->get<std::string>().empty() ||
          pid->get<std::string>().size() > 64 || score == b.end() || !IsInt32(*score)) {
        BadRequest(res, "playerId must be text and score a whole number");
        return;
      }
      std::optional<int64_t> cls;
      if (auto c = b.find("class"); c != b.end()) {
        if (!IsInt32(*c)) return BadRequest(res, "class must be a whole number");
        cls = c->get<int64_t>();
      }
      std::string meta;
      std::string metaName;
      if (auto m = b.find("metadata"); m != b.end()) {
        if (!m->is_object()) return BadRequest(res, "metadata must be an object");
        meta = m->dump();
        if (auto n = m->find("name"); n != m->end() && n->is_string()) metaName = n->get<std::string>().substr(0, 40);
      }
      const std::string player = pid->get<std::string>();
      std::lock_guard<std::mutex> lock(db.mutex);
      db.EnsurePlayer(player, req.get_header_value("d"));
      // The name belongs to the player and not to a score, so it changes on all boards at once.
      if (!metaName.empty()) db.Run("UPDATE players SET name = ? WHERE id = ?", {Db::T(metaName), Db::T(player)});
      const int64_t value = score->get<int64_t>();
      // Adding sums the scores and stops at the 32-bit maximum: 2147483000 plus 1000 is stored as
      // 2147483647. It leaves class and metadata as they were first inserted. Updating replaces
      // the whole row, even with a lower score. Both renew the time, which decides ties on the
      // board page.
      const char* sql =
          add ? "INSERT INTO scores(board, player, score, class, metadata, updated) VALUES(?, ?, ?, ?, ?, ?) ON "
                "CONFLICT(board, player) DO UPDATE SET score = min(2147483647, score + excluded.score), updated = "
                "excluded.updated"
              : "INSERT INTO scores(board, player, score, class, metadata, updated) VALUES(?, ?, ?, ?, ?, ?) ON "
                "CONFLICT(board, player) DO UPDATE SET score = excluded.score, class = excluded.class, metadata = "
                "excluded.metadata, updated = excluded.updated";
      db.Run(sql, {Db::N(board), Db::T(player), Db::N(value), cls ? Db::N(*cls) : Db::N(0), Db::T(meta), Db::N(Now())});
      Reply(res, 200, Json{{"message", "success"}});
    };
  };
  s.Post(R"(/v1/games/leaderboards/(\d{1,12})/update)", scoreRoute(false));
  s.Post(R"(/v1/games/leaderboards/(\d{1,12})/add)", scoreRoute(true));

  s.Post("/v1/games/leaderboards/rename", [&db](const Req& req, Res& res) {
    Json b;
    if (!BodyObject(req, res, b)) return;
    auto pid = b.find("playerId"), name = b.find("newName");
    if (pid == b.end() || !pid->is_string() || name == b.end() || !name->is_string() ||
        name->get<std::string>().empty())
      return BadRequest(res, "playerId and newName must be text");
    std::lock_guard<std::mutex> lock(db.mutex);
    // Makes the row first, so a player without any score can be renamed as well.
    db.EnsurePlayer(pid->get<std::string>(), req.get_header_value("d"));
    db.Run("UPDATE players SET name = ? WHERE id = ?",
           {Db::T(name->get<std::string>().substr(0, 40)), Db::T(pid->get<std::string>())});
    Reply(res, 200, Json{{"message", "success"}});
  });

  s.Get(R"(/v2/games/leaderboards/(\d{1,12})/scopes/periodically/info)", [](const Req&, Res& res) {
    // The periodic board runs by calendar month (UTC).
    std::time_t now = std::time(nullptr);
    std::tm t{};
    gmtime_r(&now, &t);
    // The day goes back to 1 before the month moves on, or 31 January would become 31 February and
    // be read as a day in March. timegm also turns month 12 into January of the next year. At
    // 23:59:50 on 31 January the answer is 10 seconds.
    t.tm_mday = 1;
    t.tm_hour = t.tm_min = t.tm_sec = 0;
    t.tm_mon += 1;
    const std::time_t next = timegm(&t);
    Reply(res, 200, Json{{"remainSeconds", static_cast<int64_t>(next - now)}});
  });

  s.Get(
      R"(/v2/games/leaderboards/(\d{1,12})/scopes/(lifetime|periodically|monthly)(/friends)?)",
      [this, &db](const Req& req, Res& res) {
        const int64_t board = std::stoll(req.matches[1]);
        const bool friends = req.matches[3].length() > 0;
        int limit = 0, above = 0;
        // aboveCount must stay below limit so that top, further down, cannot be negative.
        if (!ParseCount(req, "limit", 1, 100, limit) || !ParseCount(req, "aboveCount", 0, 99, above) || above >= limit)
          return BadRequest(res, "limit 1..100 and aboveCount below it are needed");
        const std::string me = req.get_param_value("playerId");
        struct Row {
          std::string id, name;
          int64_t score;
        };
        std::vector<Row> all;
        {
          std::lock_guard<std::mutex> lock(db.mutex);
          // Equal scores go to whoever reached theirs first and then by id, so the order is the
          // same on each request. The rows are copied out, and the lock is needed only for the
          // query.
          db.Run(
              "SELECT s.player, p.name, s.score FROM scores s JOIN players p ON p.id = s.player WHERE s.board = ? "
              "ORDER BY s.score DESC, s.updated ASC, s.player ASC",
              {Db::N(board)}, [&all](sqlite3_stmt* st) {
                all.push_back({Db::Text(st, 0), Db::Text(st, 1), sqlite3_column_int64(st, 2)});
              });
        }
        // Friends: the signed-in players (everyone on this backend knows everyone) and the player.
        if (friends)
          all.erase(std::remove_if(all.begin(), all.end(),
                                   [&me](const Row& r) { return r.id.rfind("fb:", 0) != 0 && r.id != me; }),
                    all.end());
        const int n = static_cast<int>(all.size());
        // Stays -1 when the player has no row on this board or sent no id; the page is then simply
        // the top rows.
        int mine = -1;
        for (int i = 0; i < n; ++i)
          if (all[i].id == me) mine = i;
        std::vector<int> pick;
        if (mine < limit) {
          for (int i = 0; i < std::min(n, limit); ++i) pick.push_back(i);
        } else {
          // The player is below the first page, so it is split. With limit 10, aboveCount 3 and
          // the player at index 50, top is 6: rows 0 to 5, then 47 to 50, ten in all. As mine is
          // at least limit here, the two groups cannot overlap.
          const int top = limit - above - 1;
          for (int i = 0; i < top; ++i) pick.push_back(i);
          for (int i = std::max(top, mine - above); i <= mine; ++i) pick.push_back(i);
        }
        Json items = Json::array();
        // The rank comes from the position in the filtered list, so on a friends page it is the
        // place among friends.
        for (int i : pick) {
          const Row& r = all[i];
          items.push_back(Json{{"playerId", r.id},
                               {"name", r.name},
                               {"avatarUrl", baseUrl_ + "/avatars/" + Hex(Hash(r.id)) + ".png"},
                               {"score", r.score},
                               {"rank", i + 1},
                               {"countryCode", ""},
                               {"metadata", Json::object()}});
        }
        Reply(res, 200, Json{{"status", "ongoing"}, {"items", items}});
      });

  // Any sixteen hex digits get a picture; the store is not asked whether such a player exists.
  s.Get(R"(/avatars/([0-9a-f]{16})\.png)",
        [](const Req& req, Res& res) { res.set_content(Avatar(req.matches[1]), "image/png"); });

  // baseUrl_ is still empty now, since Open runs before Bind; it is passed by reference and filled
  // in later.
  AddAdsRoutes(s, baseUrl_, ads_);

  // httplib also calls this for error replies the handlers wrote themselves, so only an empty body
  // is filled and their own messages survive.
  s.set_error_handler([](const Req&, Res& res) {
    if (res.body.empty()) res.set_content(Json{{"message", "not found"}}.dump(), "application/json");
  });
}

}  // namespace tavlo::backend
