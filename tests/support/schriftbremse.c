/* Loaded with LD_PRELOAD into a start of the program: holds every FcInit()
 * back by SVX_SCHRIFTBREMSE_MS milliseconds (default 300) before fontconfig
 * reads its configuration, and ends the process with a message when another
 * thread frees a configuration meanwhile. A start that lets its application
 * object go while its font thread still reads the configuration dies here
 * every time, instead of now and then under load.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

typedef int FcBool;
typedef struct _FcConfig FcConfig;

static atomic_int lesende;        /* threads inside FcInit() */
static _Thread_local int imLesen; /* this thread is one of them */

/* dlsym gives an object pointer; copying it keeps ISO C quiet about the
 * conversion to a function pointer. */
static void laden(void *ziel, size_t groesse, const char *name)
{
    void *f = dlsym(RTLD_NEXT, name);
    if (!f) {
        fprintf(stderr, "schriftbremse: %s nicht gefunden\n", name);
        abort();
    }
    memcpy(ziel, &f, groesse);
}

FcBool FcInit(void)
{
    static FcBool (*weiter)(void);
    if (!weiter)
        laden(&weiter, sizeof weiter, "FcInit");
    const char *ms = getenv("SVX_SCHRIFTBREMSE_MS");
    const long dauer = ms ? atol(ms) : 300;
    atomic_fetch_add(&lesende, 1);
    imLesen = 1;
    const struct timespec pause = {dauer / 1000, (dauer % 1000) * 1000000L};
    nanosleep(&pause, NULL);
    const FcBool ok = weiter();
    imLesen = 0;
    atomic_fetch_sub(&lesende, 1);
    return ok;
}

void FcConfigDestroy(FcConfig *config)
{
    static void (*weiter)(FcConfig *);
    if (!weiter)
        laden(&weiter, sizeof weiter, "FcConfigDestroy");
    if (atomic_load(&lesende) > imLesen) {
        fputs("schriftbremse: Schriftkonfiguration freigegeben, während ein anderer Faden sie liest\n", stderr);
        abort();
    }
    weiter(config);
}
