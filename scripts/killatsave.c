/* Preloaded into the game by killsafety.sh. The game writes its record to a temporary file of its own
 * ("qv.db.tmp-...") and renames it over "qv.db"; that rename is the moment a save takes effect, so it is where this
 * library acts:
 *   QV_TRACE_RECORDS=DIR   copies each record about to take effect to DIR/000001, DIR/000002, ... A copy is named
 *                          only once its rename has returned: a kill in between leaves it as DIR/pending, and the
 *                          record then holds either it or the last numbered copy.
 *   QV_KILL_AT_SAVE=N      kills the process with SIGKILL just before the Nth record takes effect, leaving the
 *                          record as the N-1 saves before it made it.
 * A rename of the record's temporary file counts as a save wherever it goes, so a save that misses the record is
 * traced all the same. Other renames (the last good copy, set-aside records, other files) pass through untouched.
 *   cc -shared -fPIC -o killatsave.so killatsave.c -ldl */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static long saves = 0;

static const char* baseName(const char* path)
{
    const char* slash = strrchr(path, '/');
    return slash != NULL ? slash + 1 : path;
}

static int isRecordSave(const char* from, const char* to)
{
    return strcmp(baseName(to), "qv.db") == 0 || strncmp(baseName(from), "qv.db.tmp", 9) == 0;
}

static void copyFile(const char* from, const char* to)
{
    int in = open(from, O_RDONLY);
    int out = open(to, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char buffer[65536];
    ssize_t got;
    while (in >= 0 && out >= 0 && (got = read(in, buffer, sizeof buffer)) > 0) {
        if (write(out, buffer, (size_t)got) != got) {
            break;
        }
    }
    if (in >= 0) {
        close(in);
    }
    if (out >= 0) {
        close(out);
    }
}

int rename(const char* from, const char* to)
{
    static int (*realRename)(const char*, const char*) = NULL;
    if (realRename == NULL) {
        realRename = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    }
    if (isRecordSave(from, to)) {
        pthread_mutex_lock(&lock);
        const long number = ++saves;
        const char* killAt = getenv("QV_KILL_AT_SAVE");
        if (killAt != NULL && atol(killAt) == number) {
            raise(SIGKILL);
        }
        const char* trace = getenv("QV_TRACE_RECORDS");
        const int tracing = trace != NULL && *trace != 0;
        char pending[4096];
        char traced[4096];
        if (tracing) {
            snprintf(pending, sizeof pending, "%s/pending", trace);
            snprintf(traced, sizeof traced, "%s/%06ld", trace, number);
            copyFile(from, pending);
        }
        const int result = realRename(from, to);
        if (tracing) {
            realRename(pending, traced);
        }
        pthread_mutex_unlock(&lock);
        return result;
    }
    return realRename(from, to);
}
