#pragma once
// Notices carried by the event bus. The values are fixed.
namespace tavlo {

enum class EventID {
  None = 0,
  MoveInHiddenMap = 1,
  ExitHiddenMap = 2,
  DiePlayer = 3,
  DieBossSpider = 4,
  MeetPlayer = 5,
  HurtBoss = 6,
  WinPlayer = 7,
  ShowScore = 8,
  MeetPlayerMove = 9,
};

}  // namespace tavlo
