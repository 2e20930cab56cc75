// The fetch worker against simulated cameras that ask for a password.
#include "acquisition/UF_Lib_Cam.h"
#include "camsim/Camsim_Server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

Camsim_Options Camera_Behind(const char* auth)
{
    Camsim_Options options;
    options.Width = 160;
    options.Height = 120;
    options.Fps = 50;
    options.Password = "secret";
    options.Auth.emplace_back(1, *Parse_Camsim_Auth(auth));
    return options;
}

struct Poll_Run {
    int Pictures = 0;  // new pictures taken by the polls
    bool Failed_After_First = false;
    T_Fetch_Result Last;
};

// Polls like refresh passes at 20 a second for `time`, counting the new pictures.
Poll_Run Poll_For(TF_Lib_Cam& worker, std::chrono::milliseconds time)
{
    Poll_Run run;
    QImage last;
    const auto end = Clock::now() + time;
    while (Clock::now() < end) {
        worker.Poll_Flux();
        run.Last = worker.Result();
        if (!run.Last.Not_Connected && run.Last.BMP_Received.cacheKey() != last.cacheKey()) {
            last = run.Last.BMP_Received;
            ++run.Pictures;
        } else if (run.Last.Not_Connected && run.Pictures > 0) {
            run.Failed_After_First = true;
        }
        std::this_thread::sleep_for(50ms);
    }
    return run;
}

TEST(Camera_Auth, DigestCamerasCostOneChallengePerNonceNotOnePerPicture)
{
    struct Row {
        const char* auth;
        int most_challenges;  // over the run
    };
    const Row rows[] = {
        {"digest:sha256", 1},
        {"digest:md5:noqop", 1},
        {"digest:md5-sess:stale=5", 6},  // a new nonce every five pictures, never a failure shown
        {"digest:offer=sha256+md5+basic:oneline", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.auth);
        Camsim_Server camera(Camera_Behind(row.auth));
        camera.Start();
        TF_Lib_Cam worker;
        worker.Set_Request({camera.Base_Url(1) + "/snapshot.cgi", {"admin", "secret"}, {}});
        Poll_Run run = Poll_For(worker, 1000ms);
        const Camsim_Counters counters = camera.Camera(1).Counters();
        EXPECT_GE(run.Pictures, 10);
        EXPECT_FALSE(run.Failed_After_First);
        EXPECT_LE(counters.Challenges, row.most_challenges);
        EXPECT_EQ(counters.Refused, 0);
        EXPECT_TRUE(worker.Take_Notes().empty());
    }
}

TEST(Camera_Auth, URLUserInformationWinsOverTheLoginAndIsPercentDecoded)
{
    Camsim_Options options = Camera_Behind("basic");
    options.Password = "pa:ss";
    Camsim_Server camera(options);
    camera.Start();
    TF_Lib_Cam worker;
    worker.Set_Request(
        {"http://admin:pa%3Ass@127.0.0.1:" + std::to_string(camera.Port(1)) + "/snapshot.cgi", {"admin", "wrong"}, {}});
    EXPECT_GE(Poll_For(worker, 500ms).Pictures, 1);
}

TEST(Camera_Auth, AWrongPasswordFailsAtTheFailingCameraPaceAndSaysWhy)
{
    for (const char* auth : {"digest:sha256", "basic", "digest:always"}) {
        SCOPED_TRACE(auth);
        Camsim_Server camera(Camera_Behind(auth));
        camera.Start();
        TF_Lib_Cam worker;
        const bool always = std::string(auth) == "digest:always";
        worker.Set_Request({camera.Base_Url(1) + "/snapshot.cgi", {"admin", always ? "secret" : "wrong"}, {}});
        Poll_Run run = Poll_For(worker, 600ms);
        EXPECT_EQ(run.Pictures, 0);
        EXPECT_TRUE(run.Last.Not_Connected);
        EXPECT_EQ(run.Last.Failure, "HTTP/1.1 401 Unauthorized");
        // Attempts start at most five a second, each with at most one answer: never a burst.
        const auto counters = camera.Camera(1).Counters();
        EXPECT_LE(counters.Requests_By_Path.at("/snapshot.cgi"), 2 * 4);
        const auto notes = worker.Take_Notes();
        ASSERT_EQ(notes.size(), 1u) << "one note per failing spell";
        EXPECT_EQ(notes[0], "HTTP/1.1 401 Unauthorized");
    }
}

}  // namespace
