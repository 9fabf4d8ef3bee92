/* The ancestral hall as a view a native host app embeds: create it, feed it the host's messages,
 * receive its calls to the host, run its frames, stop and destroy it.
 *
 * Threads: hall_step, hall_run and hall_destroy belong to one thread, the hall's main thread;
 * every host call is made on that thread, inside hall_step or hall_run. hall_post_message and
 * hall_stop may be called from any thread; a posted message is delivered on the main thread at
 * the next frame, in the order posted. */
#ifndef HALL_HALL_H
#define HALL_HALL_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define HALL_API __attribute__((visibility("default")))
#else
#define HALL_API
#endif

typedef struct HallView HallView;

/* A call from the hall to the host: the host method's name ("GetToken", "CallTocast", ...) and its
 * arguments as a JSON array of strings, integers, booleans and nulls, in order. Both texts are
 * valid only during the call. */
typedef void (*HallHostCall)(void* context, const char* method, const char* arguments_json);

typedef struct HallOptions {
    const char* content_dir; /* the shipped content; NULL: beside the running program */
    const char* data_dir;    /* settings, downloaded resources; NULL: under $XDG_DATA_HOME */
    const char* video;       /* "window", "offscreen" or "none"; NULL: "none" */
    const char* backend_url; /* the backend's base address, sent as USetURLBase; NULL: the host sends it */
    int width;               /* window or offscreen size in pixels; 0: 1280 x 720 */
    int height;
} HallOptions;

/* A hall whose host calls go to call (NULL: nowhere). NULL when the options are unusable. */
HALL_API HallView* hall_create(const HallOptions* options, HallHostCall call, void* context);

/* A hall set up from command-line words, as the hall program takes them (argv without the program
 * name). With call set, the host is the caller, whatever --host says. NULL when the words ask for
 * help or are wrong; *exit_code (if given) is then 0 or 2 and the text went to stdout or stderr. */
HALL_API HallView* hall_create_from_args(int argc, const char* const* argv, HallHostCall call, void* context,
                                         int* exit_code);

/* Queues a host message ("USetToken", "UCallContent", ...) with its one text, or without one when
 * argument is NULL. 1 when queued, 0 for an unknown name or a NULL view or name. */
HALL_API int hall_post_message(HallView* view, const char* name, const char* argument);

/* Runs one frame. 1 while the hall goes on, 0 once it has finished (asked to stop or to quit). */
HALL_API int hall_step(HallView* view);

/* Runs frames, paced to 60 a second, until the hall finishes; its exit code. */
HALL_API int hall_run(HallView* view);

/* Asks the hall to finish at the end of the current frame. */
HALL_API void hall_stop(HallView* view);

/* Ends the hall and frees it; NULL is allowed. */
HALL_API void hall_destroy(HallView* view);

#ifdef __cplusplus
}
#endif

#endif
