/* An ALSA output that plays in real time and keeps nothing: what is written is taken as
 * fast as the time since the start would have played it, as a sound card takes it, and
 * thrown away. Put behind ALSA's file output it makes the file hold what a program (or
 * Wine's audio driver, which keeps a card's buffer filled by the card's own count) plays,
 * paced as on a sound card, on a machine without one:
 *
 *   pcm_type.paced { lib "/path/to/libasound_module_pcm_paced.so" }
 *   pcm.!default { type file slave.pcm { type paced log "/tmp/xruns.txt" } file "/tmp/out.raw" format "raw" }
 *
 * Each underrun adds a line to the log: the frames played before it and how long the stream
 * stood dry, in ms, until the program wrote again.
 *
 * As on a card, the time runs on: a stream that runs dry is in underrun (xrun), and the
 * program prepares it again. */
#include <alsa/asoundlib.h>
#include <alsa/pcm_external.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct {
    snd_pcm_ioplug_t io;
    int pipe_fds[2];               /* the write end is always writable: the poll descriptor */
    double base_s;                 /* when frame 0 would have been played */
    snd_pcm_uframes_t written;     /* frames taken since prepare */
    snd_pcm_uframes_t played;
    int running;
    FILE *log;                     /* the underruns, or NULL */
    double dry_since_s;            /* when the last underrun began; 0: none open */
    snd_pcm_uframes_t total;       /* frames played over every run since the open */
} paced_t;

static double now_s(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static int paced_start(snd_pcm_ioplug_t *io) {
    paced_t *p = io->private_data;
    if (p->dry_since_s != 0.0 && p->log != NULL) {
        fprintf(p->log, "%lu %.1f\n", (unsigned long)p->total, (now_s() - p->dry_since_s) * 1000.0);
        fflush(p->log);
    }
    p->dry_since_s = 0.0;
    p->base_s = now_s() - (double)p->played / io->rate;
    p->running = 1;
    return 0;
}

static int paced_stop(snd_pcm_ioplug_t *io) {
    paced_t *p = io->private_data;
    p->running = 0;
    return 0;
}

static snd_pcm_sframes_t paced_pointer(snd_pcm_ioplug_t *io) {
    paced_t *p = io->private_data;
    if (p->running) {
        double due = (now_s() - p->base_s) * io->rate;
        if (due > (double)p->written) {  /* ran dry */
            if (p->dry_since_s == 0.0) p->dry_since_s = p->base_s + (double)p->written / io->rate;
            return -EPIPE;
        }
        if (due > (double)p->played) p->played = (snd_pcm_uframes_t)due;
    }
    return (snd_pcm_sframes_t)(p->played % io->buffer_size);
}

static snd_pcm_sframes_t paced_transfer(snd_pcm_ioplug_t *io, const snd_pcm_channel_area_t *areas,
                                        snd_pcm_uframes_t offset, snd_pcm_uframes_t size) {
    paced_t *p = io->private_data;
    (void)areas;
    (void)offset;
    p->written += size;
    return (snd_pcm_sframes_t)size;
}

static int paced_prepare(snd_pcm_ioplug_t *io) {
    paced_t *p = io->private_data;
    p->total += p->written;
    p->written = p->played = 0;
    p->running = 0;
    return 0;
}

static int paced_close(snd_pcm_ioplug_t *io) {
    paced_t *p = io->private_data;
    close(p->pipe_fds[0]);
    close(p->pipe_fds[1]);
    if (p->log != NULL) fclose(p->log);
    free(p);
    return 0;
}

static const snd_pcm_ioplug_callback_t paced_callback = {
    .start = paced_start,
    .stop = paced_stop,
    .pointer = paced_pointer,
    .transfer = paced_transfer,
    .close = paced_close,
    .prepare = paced_prepare,
};

SND_PCM_PLUGIN_DEFINE_FUNC(paced) {
    static const unsigned int access_list[] = {SND_PCM_ACCESS_RW_INTERLEAVED, SND_PCM_ACCESS_MMAP_INTERLEAVED};
    static const unsigned int format_list[] = {SND_PCM_FORMAT_S16_LE, SND_PCM_FORMAT_S24_LE, SND_PCM_FORMAT_S32_LE,
                                               SND_PCM_FORMAT_FLOAT_LE, SND_PCM_FORMAT_U8};
    (void)root;
    if (stream != SND_PCM_STREAM_PLAYBACK) return -EINVAL;
    const char *log_path = NULL;
    snd_config_iterator_t i, next;
    snd_config_for_each(i, next, conf) {
        snd_config_t *entry = snd_config_iterator_entry(i);
        const char *id;
        if (snd_config_get_id(entry, &id) < 0) continue;
        if (strcmp(id, "log") == 0 && snd_config_get_string(entry, &log_path) < 0) return -EINVAL;
    }
    int err;
    paced_t *p = calloc(1, sizeof *p);
    if (p == NULL) return -ENOMEM;
    if (log_path != NULL) p->log = fopen(log_path, "a");
    if (pipe(p->pipe_fds) < 0) {
        err = -errno;
        if (p->log != NULL) fclose(p->log);
        free(p);
        return err;
    }
    p->io.version = SND_PCM_IOPLUG_VERSION;
    p->io.name = "Paced null output";
    p->io.poll_fd = p->pipe_fds[1];
    p->io.poll_events = POLLOUT;
    p->io.mmap_rw = 0;
    p->io.callback = &paced_callback;
    p->io.private_data = p;
    err = snd_pcm_ioplug_create(&p->io, name, stream, mode);
    if (err < 0) {
        close(p->pipe_fds[0]);
        close(p->pipe_fds[1]);
        if (p->log != NULL) fclose(p->log);
        free(p);
        return err;
    }
    if ((err = snd_pcm_ioplug_set_param_list(&p->io, SND_PCM_IOPLUG_HW_ACCESS, 2, access_list)) < 0 ||
        (err = snd_pcm_ioplug_set_param_list(&p->io, SND_PCM_IOPLUG_HW_FORMAT, 5, format_list)) < 0 ||
        (err = snd_pcm_ioplug_set_param_minmax(&p->io, SND_PCM_IOPLUG_HW_CHANNELS, 1, 8)) < 0 ||
        (err = snd_pcm_ioplug_set_param_minmax(&p->io, SND_PCM_IOPLUG_HW_RATE, 8000, 192000)) < 0 ||
        (err = snd_pcm_ioplug_set_param_minmax(&p->io, SND_PCM_IOPLUG_HW_PERIOD_BYTES, 64, 1 << 20)) < 0 ||
        (err = snd_pcm_ioplug_set_param_minmax(&p->io, SND_PCM_IOPLUG_HW_PERIODS, 2, 1024)) < 0) {
        snd_pcm_ioplug_delete(&p->io);
        return err;
    }
    *pcmp = p->io.pcm;
    return 0;
}

SND_PCM_PLUGIN_SYMBOL(paced);
