#include "Migrations.h"

namespace KeldoraServer {

const std::vector<const char *> &migrations()
{
    static const std::vector<const char *> steps{
        // 1: workspaces, people and sign-in
        R"sql(
        CREATE TABLE tenants (
            id INTEGER PRIMARY KEY,
            name TEXT NOT NULL,
            status TEXT NOT NULL DEFAULT 'active',
            created_at TEXT NOT NULL);
        CREATE TABLE users (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            name TEXT NOT NULL,
            email TEXT NOT NULL UNIQUE COLLATE NOCASE,
            role TEXT NOT NULL,
            password_hash TEXT NOT NULL,
            mfa_factor TEXT,
            totp_secret TEXT,
            blocked INTEGER NOT NULL DEFAULT 0,
            created_at TEXT NOT NULL);
        CREATE TABLE account_links (
            user_id INTEGER NOT NULL REFERENCES users(id),
            linked_user_id INTEGER NOT NULL REFERENCES users(id),
            PRIMARY KEY (user_id, linked_user_id));
        CREATE TABLE sessions (
            id INTEGER PRIMARY KEY,
            user_id INTEGER NOT NULL REFERENCES users(id),
            device_name TEXT NOT NULL,
            device_platform TEXT NOT NULL,
            revoked INTEGER NOT NULL DEFAULT 0,
            created_at TEXT NOT NULL);
        CREATE TABLE refresh_tokens (
            token_hash TEXT PRIMARY KEY,
            session_id INTEGER NOT NULL REFERENCES sessions(id),
            expires_at INTEGER NOT NULL,
            used INTEGER NOT NULL DEFAULT 0);
        CREATE TABLE access_tokens (
            token_hash TEXT PRIMARY KEY,
            session_id INTEGER NOT NULL REFERENCES sessions(id),
            expires_at INTEGER NOT NULL);
        CREATE TABLE mfa_challenges (
            challenge_hash TEXT PRIMARY KEY,
            user_id INTEGER NOT NULL REFERENCES users(id),
            factor TEXT NOT NULL,
            email_code_hash TEXT,
            attempts INTEGER NOT NULL DEFAULT 0,
            expires_at INTEGER NOT NULL);
        CREATE TABLE auth_codes (
            code_hash TEXT PRIMARY KEY,
            user_id INTEGER NOT NULL REFERENCES users(id),
            code_challenge TEXT NOT NULL,
            used INTEGER NOT NULL DEFAULT 0,
            expires_at INTEGER NOT NULL);
        CREATE TABLE outbox (
            id INTEGER PRIMARY KEY,
            recipient TEXT NOT NULL,
            subject TEXT NOT NULL,
            body TEXT NOT NULL,
            created_at TEXT NOT NULL);
        )sql",
        // 2: the pipeline catalogue, contacts, projects and notes
        R"sql(
        CREATE TABLE stages (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            key TEXT NOT NULL,
            label TEXT NOT NULL,
            color TEXT NOT NULL,
            kind TEXT NOT NULL,
            position INTEGER NOT NULL,
            show_in_pipeline INTEGER NOT NULL DEFAULT 1,
            system INTEGER NOT NULL DEFAULT 0,
            UNIQUE (tenant_id, key));
        CREATE TABLE categories (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            key TEXT NOT NULL,
            label TEXT NOT NULL,
            color TEXT NOT NULL,
            position INTEGER NOT NULL,
            UNIQUE (tenant_id, key));
        CREATE TABLE lost_reasons (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            key TEXT NOT NULL,
            label TEXT NOT NULL);
        CREATE TABLE contacts (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            name TEXT NOT NULL,
            partner_name TEXT,
            email TEXT,
            phone TEXT,
            address TEXT,
            source TEXT,
            tags TEXT NOT NULL DEFAULT '[]',
            special_dates TEXT NOT NULL DEFAULT '[]',
            custom_fields TEXT NOT NULL DEFAULT '{}',
            tracking_consent INTEGER NOT NULL DEFAULT 0,
            tracking_consent_at TEXT,
            created_at TEXT NOT NULL);
        CREATE INDEX contacts_by_tenant ON contacts (tenant_id, name);
        CREATE TABLE projects (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            contact_id INTEGER NOT NULL REFERENCES contacts(id) ON DELETE CASCADE,
            title TEXT NOT NULL,
            category TEXT NOT NULL,
            status TEXT NOT NULL,
            event_date TEXT,
            location TEXT,
            price_cents INTEGER,
            created_at TEXT NOT NULL,
            updated_at TEXT NOT NULL);
        CREATE TABLE project_contacts (
            project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
            contact_id INTEGER NOT NULL REFERENCES contacts(id) ON DELETE CASCADE,
            PRIMARY KEY (project_id, contact_id));
        CREATE TABLE notes (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            contact_id INTEGER REFERENCES contacts(id) ON DELETE CASCADE,
            project_id INTEGER REFERENCES projects(id) ON DELETE CASCADE,
            body TEXT NOT NULL,
            pinned INTEGER NOT NULL DEFAULT 0,
            created_at TEXT NOT NULL);
        CREATE TABLE field_definitions (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            key TEXT NOT NULL,
            label TEXT NOT NULL,
            type TEXT NOT NULL,
            options TEXT);
        CREATE TABLE files (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            project_id INTEGER REFERENCES projects(id) ON DELETE CASCADE,
            name TEXT NOT NULL,
            content BLOB NOT NULL,
            created_at TEXT NOT NULL);
        )sql",
        // 3: settings of a workspace and which records a custom field belongs to
        R"sql(
        ALTER TABLE field_definitions ADD COLUMN entity TEXT NOT NULL DEFAULT 'contact';
        CREATE TABLE tenant_settings (
            tenant_id INTEGER PRIMARY KEY REFERENCES tenants(id),
            document TEXT NOT NULL);
        ALTER TABLE tenants ADD COLUMN slug TEXT;
        )sql",
        // 4: error reports of the clients, and when a user last saw the product news
        R"sql(
        CREATE TABLE error_reports (
            id INTEGER PRIMARY KEY,
            user_id INTEGER NOT NULL REFERENCES users(id),
            message TEXT,
            digest TEXT,
            path TEXT,
            created_at TEXT NOT NULL);
        ALTER TABLE users ADD COLUMN news_seen_at TEXT;
        )sql",
        // 5: messages, the notification bell's read mark, platform banners and the product news
        R"sql(
        CREATE TABLE messages (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            project_id INTEGER REFERENCES projects(id) ON DELETE SET NULL,
            contact_id INTEGER REFERENCES contacts(id) ON DELETE SET NULL,
            direction TEXT NOT NULL,
            channel TEXT NOT NULL,
            status TEXT NOT NULL,
            subject TEXT NOT NULL DEFAULT '',
            from_email TEXT,
            from_name TEXT,
            from_phone TEXT,
            to_email TEXT,
            cc_email TEXT,
            bcc_email TEXT,
            body TEXT NOT NULL DEFAULT '',
            body_html TEXT,
            read INTEGER NOT NULL DEFAULT 0,
            scheduled_for TEXT,
            sent_at TEXT,
            open_count INTEGER NOT NULL DEFAULT 0,
            click_count INTEGER NOT NULL DEFAULT 0,
            created_at TEXT NOT NULL);
        CREATE INDEX messages_by_tenant ON messages (tenant_id, created_at);
        CREATE TABLE message_attachments (
            id INTEGER PRIMARY KEY,
            message_id INTEGER NOT NULL REFERENCES messages(id) ON DELETE CASCADE,
            name TEXT NOT NULL,
            mime_type TEXT NOT NULL,
            content BLOB NOT NULL,
            is_inline INTEGER NOT NULL DEFAULT 0,
            content_id TEXT);
        ALTER TABLE users ADD COLUMN notifications_read_at TEXT;
        CREATE TABLE platform_banners (
            id INTEGER PRIMARY KEY,
            html TEXT NOT NULL,
            variant TEXT NOT NULL,
            audience TEXT NOT NULL DEFAULT 'all',
            active INTEGER NOT NULL DEFAULT 1,
            dismissable INTEGER NOT NULL DEFAULT 1,
            created_at TEXT NOT NULL);
        CREATE TABLE banner_dismissals (
            user_id INTEGER NOT NULL REFERENCES users(id),
            banner_id INTEGER NOT NULL REFERENCES platform_banners(id) ON DELETE CASCADE,
            PRIMARY KEY (user_id, banner_id));
        CREATE TABLE news_items (
            id TEXT PRIMARY KEY,
            title TEXT NOT NULL,
            html TEXT NOT NULL,
            text TEXT NOT NULL,
            date TEXT NOT NULL,
            platforms TEXT NOT NULL,
            versions TEXT NOT NULL DEFAULT '{}',
            source TEXT NOT NULL,
            url TEXT);
        )sql",
    };
    return steps;
}

} // namespace KeldoraServer
