/* A host app written in C: it embeds libhall through its one header, answers GetToken with the
 * reference backend's address and the demo token, runs frames until the hall enters, and stops
 * it. Exits 0 when the calls it saw are the start-up's, in order.
 * Usage: c_host HALL_SERVER CONTENT_DIR DATA_DIR */
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include "hall/hall.h"

/* Shared by main and on_call, which receives it as the context pointer. main zeroes it first, and
   view is set only once hall_create has returned, so a GetToken delivered before then would post
   its answers to a NULL view. */
struct Host {
    HallView* view;
    char url[256];
    char token[256];
    int calls;
    int token_asked;
    int progress;
    int entered;
    int unexpected;
};

/* Sorts each call into one expected step or counts it as unexpected. GetToken passes only as the
   very first call, since calls is already incremented when compared with 1. The other branches
   need entered to be 0, so whatever arrives after EnterGame, even a second EnterGame, fails the
   run. */
static void on_call(void* context, const char* method, const char* args) {
    struct Host* host = (struct Host*)context;
    ++host->calls;
    if (strcmp(method, "GetToken") == 0 && strcmp(args, "[]") == 0 && host->calls == 1) {
        host->token_asked = 1;
        hall_post_message(host->view, "USetURLBase", host->url);
        hall_post_message(host->view, "USetToken", host->token);
    } else if (strcmp(method, "CallTocast") == 0 && strcmp(args, "[\"需要更新资源文件\"]") == 0 &&
               !host->entered) {
        /* a first start against a newer backend version says so */
    } else if (strcmp(method, "SetProgressFromUlvar") == 0 && !host->entered) {
        ++host->progress;
    } else if (strcmp(method, "EnterGame") == 0 && strcmp(args, "[]") == 0 && !host->entered) {
        host->entered = 1;
    } else {
        ++host->unexpected;
        fprintf(stderr, "c host: unexpected call %s %s\n", method, args);
    }
}

/* Runs program with words, its first line of standard output in line; its process id. */
static pid_t start(const char* const* words, char* line, size_t size) {
    int out[2];
    if (pipe(out) != 0) {
        return -1;
    }
    pid_t pid = fork();
    if (pid == 0) {
        /* Standard output becomes a copy of the pipe's write end, so both original descriptors can
           be closed before the exec. */
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execv(words[0], (char* const*)words);
        /* Reached only when execv fails. _exit skips the stdio flush, which would otherwise write
           out buffers inherited from the parent. */
        _exit(127);
    }
    /* Without this the parent would hold a write end itself, and fgets would never see end of file
       from a child that exits without printing. */
    close(out[1]);
    FILE* reader = fdopen(out[0], "r");
    if (reader == NULL || fgets(line, (int)size, reader) == NULL) {
        line[0] = '\0';
    }
    line[strcspn(line, "\r\n")] = '\0';
    if (reader != NULL) {
        fclose(reader);
    }
    return pid;
}

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: c_host HALL_SERVER CONTENT_DIR DATA_DIR\n");
        return 2;
    }
    struct Host host;
    memset(&host, 0, sizeof host);
    char tokens[512];
    const char* list[] = {argv[1], "--print-demo-tokens", NULL};
    waitpid(start(list, tokens, sizeof tokens), NULL, 0);
    /* "main  userType=1  groupId=1  stId=1  token=..." */
    const char* group = strstr(tokens, "groupId=");
    const char* st = strstr(tokens, "stId=");
    const char* token = strstr(tokens, "token=");
    if (group == NULL || st == NULL || token == NULL) {
        fprintf(stderr, "c host: no demo token in '%s'\n", tokens);
        return 1;
    }
    /* The offsets skip the keys: 6 for "token=", 8 for "groupId=", 5 for "stId=". The sample line
       above gives "<token>,1,1,,false"; the token runs to the end of the line, the two ids stop at
       the first blank. */
    snprintf(host.token, sizeof host.token, "%s,%.*s,%.*s,,false", token + 6, (int)strcspn(group + 8, " \t"),
             group + 8, (int)strcspn(st + 5, " \t"), st + 5);

    char db[1024];
    snprintf(db, sizeof db, "%s/server.db", argv[3]);
    /* Port 0 lets the system pick a free port, so the address is known only from the first line
       the backend prints, which start stores in host.url. */
    const char* serve[] = {argv[1],     "--db",  db,       "--listen", "127.0.0.1:0",
                           "--content", argv[2], "--seed", "demo",     NULL};
    pid_t server = start(serve, host.url, sizeof host.url);
    if (host.url[0] == '\0') {
        fprintf(stderr, "c host: the reference backend did not start\n");
        return 1;
    }

    char data[1024];
    snprintf(data, sizeof data, "%s/hall", argv[3]);
    HallOptions options;
    memset(&options, 0, sizeof options);
    options.content_dir = argv[2];
    options.data_dir = data;
    options.video = "none";
    host.view = hall_create(&options, on_call, &host);
    int ok = host.view != NULL;
    /* Both an unknown message name and a NULL view must be refused with 0. The chained ok skips
       these checks when hall_create gave no view. */
    ok = ok && hall_post_message(host.view, "NoSuchMessage", "x") == 0;
    ok = ok && hall_post_message(NULL, "UCallStr", "x") == 0;
    /* At most 3600 frames with a 2 ms sleep each, so a hall that never enters is given up after a
       little over 7 seconds and fails on entered below. */
    for (int frame = 0; ok && frame < 60 * 60 && !host.entered; ++frame) {
        ok = hall_step(host.view);
        usleep(2000);
    }
    if (host.view != NULL) {
        hall_stop(host.view);
        /* After hall_stop a step must return 0, and keep doing so when repeated. */
        ok = ok && hall_step(host.view) == 0 && hall_step(host.view) == 0;
        hall_destroy(host.view);
    }
    kill(server, SIGTERM);
    waitpid(server, NULL, 0);

    if (!ok || !host.token_asked || !host.entered || host.progress == 0 || host.unexpected != 0) {
        fprintf(stderr, "c host: ok=%d token=%d progress=%d entered=%d unexpected=%d calls=%d\n", ok,
                host.token_asked, host.progress, host.entered, host.unexpected, host.calls);
        return 1;
    }
    printf("c host: %d calls, start-up reported %d times, entered\n", host.calls, host.progress);
    return 0;
}
