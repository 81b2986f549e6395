#!/usr/bin/env python3
"""SQL for the profile screenshots' learner, on 2027-01-15: studying since
2026-11-20 with a 20-day run in December, a run of 15 days that ended the
day before yesterday, yesterday missed (repairable with the rain collected),
30 plots sown with their words and two weeks of sessions."""
import datetime

START = datetime.date(2026, 11, 20)
TODAY = datetime.date(2027, 1, 15)
DAYS = "11011101111" + "1101" + "1" * 20 + "0111011" + "1" * 13 + "00"


def sql() -> str:
    out = ["INSERT INTO User VALUES ('hasShowStartIntro','1'),('hasShowTurtleIntro','1'),('newsVersion','229'),"
           f"('startDate','{START:%Y/%m/%d}'),('loginDays','{DAYS}');"]
    plots = []
    for p in range(30):
        status = 3 if p < 10 else 1 if p < 25 else 2
        plots.append(f"({p},{p},{status},{status + 2},1800086400,0,0,0,0)")
    out.append("INSERT INTO PlotDataRecord VALUES " + ",".join(plots) + ";")
    # The plots' 300 words, most answered well.
    words = [f"({w},{1 if w % 17 == 0 else 0},6,{w % 3},0,{1799900000 - 3600 * w})" for w in range(300)]
    out.append("INSERT INTO LearningRecord VALUES " + ",".join(words) + ";")
    rows = []
    for back in range(14):
        if back in (0, 1, 9):
            continue
        d = TODAY - datetime.timedelta(days=back)
        rows.append(f"({d:%Y%m%d},{back % 3 + 1},{back % 4},{back % 2 + 1},{1 if back % 5 == 0 else 0},"
                    f"{back % 3 + 2},{40 + back},{back % 7},{back % 3})")
    out.append("INSERT INTO StatsDataRecord VALUES " + ",".join(rows) + ";")
    return "\n".join(out)


if __name__ == "__main__":
    print(sql())
