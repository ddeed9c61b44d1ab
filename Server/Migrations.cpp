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
        // 6: mail threads, drafts the service prepared, e-mail templates; a message's attachments are
        // files of that message (uploaded ahead of it with message_id NULL, bound when it is sent); the
        // outbox records every mail and WhatsApp text that would have left the workspace.
        //   messages.reply_to_id: the message a reply answers.
        //   messages.prepared_by: who prepared a draft: 'automatik' (an automation), 'fragebogen' (the
        //     invitation to a questionnaire); NULL for drafts of the user and for every other message.
        //   files: a project's own files have project_id set and message_id NULL.
        R"sql(
        ALTER TABLE messages ADD COLUMN reply_to_id INTEGER REFERENCES messages(id) ON DELETE SET NULL;
        ALTER TABLE messages ADD COLUMN prepared_by TEXT;
        ALTER TABLE messages ADD COLUMN questionnaire_response_id INTEGER;
        CREATE INDEX messages_by_project ON messages (project_id);
        CREATE INDEX messages_by_contact ON messages (contact_id);
        ALTER TABLE files ADD COLUMN message_id INTEGER REFERENCES messages(id) ON DELETE CASCADE;
        ALTER TABLE files ADD COLUMN mime_type TEXT NOT NULL DEFAULT 'application/octet-stream';
        ALTER TABLE files ADD COLUMN is_inline INTEGER NOT NULL DEFAULT 0;
        ALTER TABLE files ADD COLUMN content_id TEXT;
        CREATE INDEX files_by_message ON files (message_id);
        INSERT INTO files (tenant_id, name, content, created_at, message_id, mime_type, is_inline, content_id)
            SELECT m.tenant_id, a.name, a.content, m.created_at, a.message_id, a.mime_type, a.is_inline, a.content_id
            FROM message_attachments a JOIN messages m ON m.id = a.message_id;
        DROP TABLE message_attachments;
        CREATE TABLE email_templates (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            name TEXT NOT NULL,
            subject TEXT NOT NULL,
            body_html TEXT NOT NULL,
            position INTEGER NOT NULL DEFAULT 0,
            created_at TEXT NOT NULL,
            updated_at TEXT NOT NULL);
        ALTER TABLE outbox ADD COLUMN tenant_id INTEGER REFERENCES tenants(id);
        ALTER TABLE outbox ADD COLUMN message_id INTEGER REFERENCES messages(id) ON DELETE SET NULL;
        ALTER TABLE outbox ADD COLUMN channel TEXT NOT NULL DEFAULT 'email';
        ALTER TABLE outbox ADD COLUMN cc TEXT;
        ALTER TABLE outbox ADD COLUMN bcc TEXT;
        )sql",
        // 7: the calendar (own appointments, connected calendars and their imported events, accepted
        // overlaps), tasks and task templates
        R"sql(
        CREATE TABLE calendar_feeds (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            name TEXT NOT NULL,
            url TEXT NOT NULL,
            color TEXT,
            synced_at TEXT,
            created_at TEXT NOT NULL);
        CREATE TABLE appointments (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            project_id INTEGER REFERENCES projects(id) ON DELETE CASCADE,
            contact_id INTEGER REFERENCES contacts(id) ON DELETE SET NULL,
            feed_id INTEGER REFERENCES calendar_feeds(id) ON DELETE CASCADE,
            source TEXT NOT NULL DEFAULT 'crm',
            external_uid TEXT,
            title TEXT NOT NULL,
            kind TEXT NOT NULL DEFAULT 'sonstiges',
            starts_at TEXT NOT NULL,
            ends_at TEXT NOT NULL,
            all_day INTEGER NOT NULL DEFAULT 0,
            location TEXT,
            notes TEXT,
            created_at TEXT NOT NULL,
            updated_at TEXT NOT NULL);
        CREATE INDEX appointments_by_time ON appointments (tenant_id, starts_at);
        CREATE INDEX appointments_by_project ON appointments (project_id);
        CREATE TABLE appointment_conflict_acks (
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            first_id INTEGER NOT NULL REFERENCES appointments(id) ON DELETE CASCADE,
            second_id INTEGER NOT NULL REFERENCES appointments(id) ON DELETE CASCADE,
            user_id INTEGER REFERENCES users(id) ON DELETE SET NULL,
            created_at TEXT NOT NULL,
            PRIMARY KEY (first_id, second_id),
            CHECK (first_id < second_id));
        CREATE TABLE task_templates (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            name TEXT NOT NULL,
            items TEXT NOT NULL DEFAULT '[]',
            created_at TEXT NOT NULL,
            updated_at TEXT NOT NULL);
        CREATE TABLE tasks (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            project_id INTEGER REFERENCES projects(id) ON DELETE CASCADE,
            assignee_id INTEGER REFERENCES users(id) ON DELETE SET NULL,
            depends_on_id INTEGER REFERENCES tasks(id) ON DELETE SET NULL,
            template_id INTEGER REFERENCES task_templates(id) ON DELETE SET NULL,
            title TEXT NOT NULL,
            status TEXT NOT NULL DEFAULT 'offen',
            due_at TEXT,
            done_at TEXT,
            created_by INTEGER REFERENCES users(id) ON DELETE SET NULL,
            created_at TEXT NOT NULL,
            updated_at TEXT NOT NULL);
        CREATE INDEX tasks_by_tenant ON tasks (tenant_id, status, due_at);
        CREATE INDEX tasks_by_project ON tasks (project_id);
        )sql",
        // 8: the project page: what a project keeps beside its core fields, the people and packages
        // booked on it (each with a row id of its own), its activity and each user's order of its tabs.
        //   projects.followup_count, last_client_reply_at: the follow-ups counted so far and the last
        //     reply of the client, which ends them.
        //   project_activity.kind: a kind of the activity timeline (created, note, message_in, ...).
        R"sql(
        ALTER TABLE projects ADD COLUMN package_id INTEGER;
        ALTER TABLE projects ADD COLUMN inquiry_text TEXT;
        ALTER TABLE projects ADD COLUMN lost_reason TEXT;
        ALTER TABLE projects ADD COLUMN lost_reason_note TEXT;
        ALTER TABLE projects ADD COLUMN followup_count INTEGER NOT NULL DEFAULT 0;
        ALTER TABLE projects ADD COLUMN last_client_reply_at TEXT;
        ALTER TABLE projects ADD COLUMN custom_fields TEXT NOT NULL DEFAULT '{}';
        CREATE INDEX projects_by_tenant ON projects (tenant_id, created_at);
        CREATE INDEX projects_by_contact ON projects (contact_id);
        CREATE TABLE project_participants (
            id INTEGER PRIMARY KEY,
            project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
            contact_id INTEGER NOT NULL REFERENCES contacts(id) ON DELETE CASCADE,
            UNIQUE (project_id, contact_id));
        INSERT INTO project_participants (project_id, contact_id) SELECT project_id, contact_id FROM project_contacts;
        DROP TABLE project_contacts;
        ALTER TABLE project_participants RENAME TO project_contacts;
        CREATE TABLE project_packages (
            id INTEGER PRIMARY KEY,
            project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
            package_id INTEGER,
            label TEXT NOT NULL,
            price_cents INTEGER NOT NULL,
            created_at TEXT NOT NULL);
        CREATE TABLE project_activity (
            id INTEGER PRIMARY KEY,
            project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
            kind TEXT NOT NULL,
            title TEXT NOT NULL,
            subtitle TEXT,
            at TEXT NOT NULL);
        CREATE INDEX project_activity_by_project ON project_activity (project_id, at);
        CREATE TABLE tab_orders (
            user_id INTEGER PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
            keys TEXT NOT NULL);
        )sql",
        // 9: offers and invoices with their lines, payments and agreed instalment moves, numbered per
        // workspace, kind and year; the product catalogue; the payment-plan settings; contract documents
        // with their signing trail
        R"sql(
        CREATE TABLE invoices (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            project_id INTEGER REFERENCES projects(id) ON DELETE SET NULL,
            contact_id INTEGER REFERENCES contacts(id) ON DELETE SET NULL,
            type TEXT NOT NULL,
            kind TEXT NOT NULL DEFAULT 'standard',
            number TEXT NOT NULL DEFAULT '',
            status TEXT NOT NULL DEFAULT 'entwurf',
            issue_date TEXT NOT NULL,
            service_date TEXT,
            due_date TEXT,
            valid_until TEXT,
            tax_rate INTEGER NOT NULL,
            pricing_mode TEXT NOT NULL,
            tax_note TEXT,
            discount_kind TEXT NOT NULL DEFAULT 'none',
            discount_value INTEGER NOT NULL DEFAULT 0,
            intro TEXT,
            notes TEXT,
            token TEXT NOT NULL UNIQUE,
            sent_at TEXT,
            accepted_at TEXT,
            paid_at TEXT,
            cancelled_at TEXT,
            converted_to_id INTEGER,
            storno_of_id INTEGER,
            source_offer_id INTEGER,
            billing_name TEXT,
            billing_address TEXT,
            deposit_snapshot TEXT NOT NULL DEFAULT 'null',
            payment_plan TEXT,
            plan_step INTEGER,
            installments TEXT,
            customer_vat_id TEXT,
            accounting_sync TEXT,
            created_at TEXT NOT NULL);
        CREATE INDEX invoices_by_tenant ON invoices (tenant_id, type, created_at);
        CREATE INDEX invoices_by_offer ON invoices (source_offer_id);
        CREATE TABLE invoice_items (
            id INTEGER PRIMARY KEY,
            invoice_id INTEGER NOT NULL REFERENCES invoices(id) ON DELETE CASCADE,
            position INTEGER NOT NULL,
            name TEXT NOT NULL,
            description TEXT,
            quantity_milli INTEGER NOT NULL,
            unit_price_cents INTEGER NOT NULL);
        CREATE INDEX invoice_items_by_invoice ON invoice_items (invoice_id, position);
        CREATE TABLE invoice_payments (
            id INTEGER PRIMARY KEY,
            invoice_id INTEGER NOT NULL REFERENCES invoices(id) ON DELETE CASCADE,
            amount_cents INTEGER NOT NULL,
            paid_at TEXT NOT NULL,
            method TEXT,
            note TEXT,
            created_at TEXT NOT NULL);
        CREATE INDEX invoice_payments_by_invoice ON invoice_payments (invoice_id);
        CREATE TABLE plan_adjustments (
            id INTEGER PRIMARY KEY,
            invoice_id INTEGER NOT NULL REFERENCES invoices(id) ON DELETE CASCADE,
            installment_index INTEGER NOT NULL,
            due_date TEXT NOT NULL,
            note TEXT,
            created_at TEXT NOT NULL);
        CREATE TABLE document_numbers (
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            series TEXT NOT NULL,
            year INTEGER NOT NULL,
            last INTEGER NOT NULL,
            PRIMARY KEY (tenant_id, series, year));
        CREATE TABLE products (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            name TEXT NOT NULL,
            description TEXT,
            unit_price_cents INTEGER NOT NULL,
            unit TEXT NOT NULL,
            active INTEGER NOT NULL DEFAULT 1,
            created_at TEXT NOT NULL);
        CREATE TABLE payment_plan_settings (
            tenant_id INTEGER PRIMARY KEY REFERENCES tenants(id),
            default_plan TEXT,
            auto_issue INTEGER NOT NULL,
            remind_customers INTEGER NOT NULL);
        CREATE TABLE documents (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
            type TEXT NOT NULL,
            status TEXT NOT NULL DEFAULT 'entwurf',
            title TEXT NOT NULL,
            body TEXT NOT NULL,
            body_html TEXT,
            token TEXT NOT NULL UNIQUE,
            valid_until TEXT,
            sent_at TEXT,
            signed_at TEXT,
            signer_name TEXT,
            signature_data_url TEXT,
            provider_signed_at TEXT,
            provider_signer_name TEXT,
            provider_signature_data_url TEXT,
            withdrawal_waived INTEGER NOT NULL DEFAULT 0,
            withdrawn_at TEXT,
            audit_log TEXT NOT NULL DEFAULT '[]',
            open_count INTEGER NOT NULL DEFAULT 0,
            first_opened_at TEXT,
            last_opened_at TEXT,
            created_at TEXT NOT NULL);
        CREATE INDEX documents_by_project ON documents (project_id, created_at);
        )sql",
        // 10: the workspace's connections: passwords and keys apart from the settings document, calendars
        // connected by kind (subscribed feeds "ics", "caldav", "google_cal", "outlook_cal"), messages taken
        // over from a mailbox or a WhatsApp number (by their uid there), the WhatsApp session and the
        // custom domain.
        R"sql(
        CREATE TABLE workspace_secrets (
            tenant_id INTEGER NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
            name TEXT NOT NULL,
            secret TEXT NOT NULL,
            PRIMARY KEY (tenant_id, name));
        ALTER TABLE calendar_feeds ADD COLUMN kind TEXT NOT NULL DEFAULT 'ics';
        ALTER TABLE calendar_feeds ADD COLUMN enabled INTEGER NOT NULL DEFAULT 1;
        ALTER TABLE calendar_feeds ADD COLUMN sync_error TEXT;
        CREATE TABLE imported_messages (
            tenant_id INTEGER NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
            source TEXT NOT NULL,
            uid TEXT NOT NULL,
            message_id INTEGER REFERENCES messages(id) ON DELETE SET NULL,
            PRIMARY KEY (tenant_id, source, uid));
        CREATE TABLE whatsapp_sessions (
            tenant_id INTEGER PRIMARY KEY REFERENCES tenants(id) ON DELETE CASCADE,
            status TEXT NOT NULL,
            pairing_code TEXT,
            updated_at TEXT NOT NULL);
        CREATE TABLE custom_domains (
            tenant_id INTEGER PRIMARY KEY REFERENCES tenants(id) ON DELETE CASCADE,
            domain TEXT NOT NULL,
            status TEXT NOT NULL,
            dns_ok INTEGER NOT NULL DEFAULT 0,
            updated_at TEXT NOT NULL);
        )sql",
        // 11: the platform console: the workspaces' account status ("aktiv", "gesperrt", "gekuendigt"), the
        // deletion requests of accounts and workspaces (kept, with the workspace's name, after the workspace
        // is gone), the audit log of the operators' actions and the links that set a new password.
        R"sql(
        UPDATE tenants SET status = 'aktiv' WHERE status = 'active';
        CREATE TABLE deletion_requests (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL,
            tenant_name TEXT NOT NULL,
            user_id INTEGER,
            scope TEXT NOT NULL,
            email TEXT NOT NULL,
            reason TEXT,
            status TEXT NOT NULL DEFAULT 'offen',
            created_at TEXT NOT NULL,
            processed_at TEXT);
        CREATE TABLE audit_log (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER,
            user_id INTEGER,
            action TEXT NOT NULL,
            detail TEXT NOT NULL,
            created_at TEXT NOT NULL);
        CREATE INDEX audit_log_by_time ON audit_log (created_at);
        CREATE TABLE password_resets (
            token_hash TEXT PRIMARY KEY,
            user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
            expires_at INTEGER NOT NULL,
            used INTEGER NOT NULL DEFAULT 0);
        )sql",
        // 12: the account and the team: when a session was last used, invitations, a second factor being
        // set up and the backup codes, notification preferences, setup progress, the accepted
        // data-processing agreement and the web hand-off's one-time addresses
        R"sql(
        ALTER TABLE sessions ADD COLUMN last_used_at TEXT;
        ALTER TABLE users ADD COLUMN status TEXT NOT NULL DEFAULT 'aktiv';
        ALTER TABLE users ADD COLUMN email_verified INTEGER NOT NULL DEFAULT 1;
        ALTER TABLE users ADD COLUMN last_login_at TEXT;
        ALTER TABLE users ADD COLUMN pending_totp_secret TEXT;
        CREATE TABLE invitations (
            token_hash TEXT PRIMARY KEY,
            user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
            expires_at INTEGER NOT NULL,
            used INTEGER NOT NULL DEFAULT 0);
        CREATE TABLE backup_codes (
            user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
            code_hash TEXT NOT NULL,
            used_at TEXT,
            PRIMARY KEY (user_id, code_hash));
        CREATE TABLE notification_prefs (
            user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
            channel TEXT NOT NULL,
            inbox INTEGER NOT NULL,
            client_reply INTEGER NOT NULL,
            inquiry INTEGER NOT NULL,
            automation INTEGER NOT NULL,
            whatsapp INTEGER NOT NULL,
            PRIMARY KEY (user_id, channel));
        CREATE TABLE onboarding_progress (
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            user_id INTEGER NOT NULL,
            item TEXT NOT NULL,
            done INTEGER NOT NULL,
            updated_at TEXT NOT NULL,
            PRIMARY KEY (tenant_id, user_id, item));
        CREATE TABLE dpa_acceptances (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            user_id INTEGER NOT NULL REFERENCES users(id),
            version TEXT NOT NULL,
            accepted_at TEXT NOT NULL);
        CREATE TABLE web_handoffs (
            token_hash TEXT PRIMARY KEY,
            user_id INTEGER NOT NULL REFERENCES users(id),
            path TEXT NOT NULL,
            expires_at INTEGER NOT NULL,
            used INTEGER NOT NULL DEFAULT 0);
        )sql",
        // 13: each user's dashboards with their widget layouts, and the setup checklist of a workspace.
        //   dashboards.layout: the stored widget layout as JSON ({"order", "hidden", "half"}); NULL
        //     until the user saves one.
        //   onboarding_steps: the steps someone ticked or unticked by hand; steps the data shows as
        //     done stay done.
        R"sql(
        CREATE TABLE dashboards (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
            name TEXT NOT NULL,
            kind TEXT NOT NULL DEFAULT 'grid',
            is_default INTEGER NOT NULL DEFAULT 0,
            layout TEXT,
            created_at TEXT NOT NULL);
        CREATE INDEX dashboards_by_user ON dashboards (user_id, id);
        ALTER TABLE users ADD COLUMN active_dashboard_id INTEGER REFERENCES dashboards(id) ON DELETE SET NULL;
        CREATE TABLE onboarding_state (
            user_id INTEGER PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
            dismissed INTEGER NOT NULL DEFAULT 0,
            welcome_seen INTEGER NOT NULL DEFAULT 0,
            tour_hidden INTEGER NOT NULL DEFAULT 0);
        CREATE TABLE onboarding_steps (
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            step_id TEXT NOT NULL,
            done INTEGER NOT NULL,
            PRIMARY KEY (tenant_id, step_id));
        )sql",
        // 14: templates of both kinds (the e-mail templates joined by document templates built from
        // blocks), the contract withdrawal setting, web forms with their submissions, questionnaires
        // and the copies sent in projects, automations and their runs.
        //   templates.blocks: the document's blocks as JSON, NULL for a template without blocks.
        //   forms.form: the form's settings and fields as the forms.page record writes them.
        //   forms.inbound_token: the secret of the form's inbound webhook address.
        //   questionnaire_responses.status: 'entwurf' (prepared), 'gesendet', 'beantwortet'.
        //   workflow_runs.status: 'wartend', 'abgeschlossen', 'abgebrochen', 'fehlgeschlagen';
        //     step_index the step it is at, step_waited whether that step's wait is over,
        //     origin what started it (so that a date reached starts a workflow once per appointment).
        // The checklist's own tables give way to onboarding_progress, which onboarding.update writes.
        R"sql(
        ALTER TABLE email_templates RENAME TO templates;
        ALTER TABLE templates ADD COLUMN key TEXT NOT NULL DEFAULT '';
        ALTER TABLE templates ADD COLUMN body TEXT NOT NULL DEFAULT '';
        ALTER TABLE templates ADD COLUMN blocks TEXT;
        ALTER TABLE templates ADD COLUMN kind TEXT NOT NULL DEFAULT 'email';
        ALTER TABLE templates ADD COLUMN doc_type TEXT;
        UPDATE templates SET key = 'vorlage_' || id;
        CREATE TABLE withdrawal_settings (
            tenant_id INTEGER PRIMARY KEY REFERENCES tenants(id),
            enabled INTEGER NOT NULL,
            policy_text TEXT NOT NULL);
        CREATE TABLE forms (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            slug TEXT NOT NULL,
            form TEXT NOT NULL,
            inbound_token TEXT NOT NULL UNIQUE,
            created_at TEXT NOT NULL,
            UNIQUE (tenant_id, slug));
        CREATE TABLE form_submissions (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            form_id INTEGER NOT NULL REFERENCES forms(id) ON DELETE CASCADE,
            contact_id INTEGER REFERENCES contacts(id) ON DELETE SET NULL,
            project_id INTEGER REFERENCES projects(id) ON DELETE SET NULL,
            data TEXT NOT NULL,
            created_at TEXT NOT NULL);
        CREATE INDEX form_submissions_by_tenant ON form_submissions (tenant_id, created_at);
        CREATE TABLE questionnaires (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            name TEXT NOT NULL,
            description TEXT,
            fields TEXT NOT NULL,
            created_at TEXT NOT NULL);
        CREATE TABLE questionnaire_responses (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
            questionnaire_id INTEGER REFERENCES questionnaires(id) ON DELETE SET NULL,
            token TEXT NOT NULL UNIQUE,
            title TEXT NOT NULL,
            fields TEXT NOT NULL,
            status TEXT NOT NULL,
            data TEXT NOT NULL DEFAULT '{}',
            sent_at TEXT,
            answered_at TEXT,
            open_count INTEGER NOT NULL DEFAULT 0,
            created_at TEXT NOT NULL);
        CREATE INDEX questionnaire_responses_by_project ON questionnaire_responses (project_id);
        CREATE TABLE workflows (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            name TEXT NOT NULL,
            enabled INTEGER NOT NULL,
            trigger TEXT NOT NULL,
            trigger_config TEXT NOT NULL,
            actions TEXT NOT NULL,
            created_at TEXT NOT NULL);
        CREATE TABLE workflow_runs (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            workflow_id INTEGER REFERENCES workflows(id) ON DELETE SET NULL,
            workflow_name TEXT NOT NULL,
            project_id INTEGER REFERENCES projects(id) ON DELETE CASCADE,
            contact_id INTEGER REFERENCES contacts(id) ON DELETE CASCADE,
            status TEXT NOT NULL,
            step_index INTEGER NOT NULL DEFAULT 0,
            step_waited INTEGER NOT NULL DEFAULT 0,
            step_label TEXT,
            waiting_until TEXT,
            wait_started_at TEXT,
            origin TEXT,
            created_at TEXT NOT NULL,
            updated_at TEXT NOT NULL);
        CREATE INDEX workflow_runs_by_project ON workflow_runs (project_id);
        CREATE INDEX workflow_runs_waiting ON workflow_runs (tenant_id, status, waiting_until);
        INSERT OR IGNORE INTO onboarding_progress (tenant_id, user_id, item, done, updated_at)
            SELECT tenant_id, 0, 'step:' || step_id, done, strftime('%Y-%m-%dT%H:%M:%fZ', 'now') FROM onboarding_steps;
        INSERT OR IGNORE INTO onboarding_progress (tenant_id, user_id, item, done, updated_at)
            SELECT u.tenant_id, 0, 'dismiss', 1, strftime('%Y-%m-%dT%H:%M:%fZ', 'now')
            FROM onboarding_state s JOIN users u ON u.id = s.user_id WHERE s.dismissed;
        INSERT OR IGNORE INTO onboarding_progress (tenant_id, user_id, item, done, updated_at)
            SELECT u.tenant_id, s.user_id, 'welcomeSeen', 1, strftime('%Y-%m-%dT%H:%M:%fZ', 'now')
            FROM onboarding_state s JOIN users u ON u.id = s.user_id WHERE s.welcome_seen;
        INSERT OR IGNORE INTO onboarding_progress (tenant_id, user_id, item, done, updated_at)
            SELECT u.tenant_id, s.user_id, 'hideTour', 1, strftime('%Y-%m-%dT%H:%M:%fZ', 'now')
            FROM onboarding_state s JOIN users u ON u.id = s.user_id WHERE s.tour_hidden;
        DROP TABLE onboarding_state;
        DROP TABLE onboarding_steps;
        )sql",
        // The last step of an authenticator code accepted per account: a code counts only once.
        R"sql(
        ALTER TABLE users ADD COLUMN totp_last_step INTEGER NOT NULL DEFAULT 0;
        )sql",
        // The replies of completed writes by idempotency key, for repeats of the same write.
        R"sql(
        CREATE TABLE idempotent_replies (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL,
            key TEXT NOT NULL,
            fingerprint BLOB NOT NULL,
            reply BLOB NOT NULL,
            created_at INTEGER NOT NULL,
            UNIQUE (tenant_id, key));
        CREATE INDEX idempotent_replies_by_age ON idempotent_replies (created_at);
        )sql",
        // Secrets of the server itself, each made once: the key behind the workspaces' calendar feeds.
        R"sql(
        CREATE TABLE server_keys (
            name TEXT PRIMARY KEY,
            value TEXT NOT NULL);
        INSERT INTO server_keys (name, value) VALUES ('calendar_feed', lower(hex(randomblob(32))));
        )sql",
        // A reply is kept per workspace and user, and a workspace's replies are bounded by the bytes they
        // take (kept in a running total per workspace) instead of by their number. Replies kept before go.
        R"sql(
        DROP TABLE idempotent_replies;
        CREATE TABLE idempotent_replies (
            id INTEGER PRIMARY KEY,
            tenant_id INTEGER NOT NULL,
            user_id INTEGER NOT NULL,
            key TEXT NOT NULL,
            fingerprint BLOB NOT NULL,
            reply BLOB NOT NULL,
            bytes INTEGER NOT NULL,
            created_at INTEGER NOT NULL,
            UNIQUE (tenant_id, user_id, key));
        CREATE INDEX idempotent_replies_by_age ON idempotent_replies (created_at);
        CREATE INDEX idempotent_replies_by_workspace ON idempotent_replies (tenant_id, id);
        CREATE TABLE idempotent_bytes (
            tenant_id INTEGER PRIMARY KEY,
            bytes INTEGER NOT NULL);
        CREATE TRIGGER idempotent_reply_kept AFTER INSERT ON idempotent_replies BEGIN
            INSERT INTO idempotent_bytes (tenant_id, bytes) VALUES (NEW.tenant_id, NEW.bytes)
                ON CONFLICT (tenant_id) DO UPDATE SET bytes = bytes + NEW.bytes;
        END;
        CREATE TRIGGER idempotent_reply_dropped AFTER DELETE ON idempotent_replies BEGIN
            UPDATE idempotent_bytes SET bytes = bytes - OLD.bytes WHERE tenant_id = OLD.tenant_id;
        END;
        )sql",
        // When a refresh token was rotated (Unix seconds), so that a repeat just after counts as a resend.
        R"sql(
        ALTER TABLE refresh_tokens ADD COLUMN used_at INTEGER NOT NULL DEFAULT 0;
        )sql",
        // The hash of the idempotency key that the rotating refresh carried: the same request sent again.
        R"sql(
        ALTER TABLE refresh_tokens ADD COLUMN rotated_by_key TEXT;
        )sql",
        // A number is held by one document of its workspace: the store refuses a second. A number that
        // documents made before already share stays theirs, each but the first counted in number_repeat.
        R"sql(
        ALTER TABLE invoices ADD COLUMN number_repeat INTEGER NOT NULL DEFAULT 0;
        UPDATE invoices SET number_repeat = (SELECT COUNT(*) FROM invoices earlier WHERE earlier.tenant_id = invoices.tenant_id
                                             AND earlier.number = invoices.number AND earlier.id < invoices.id)
            WHERE number <> '';
        CREATE UNIQUE INDEX invoices_number_held_once ON invoices (tenant_id, number, number_repeat) WHERE number <> '';
        )sql",
        // Every user has the two dashboards to start with from the moment the user exists, so that
        // reading them changes nothing; those who have none yet get them now.
        R"sql(
        CREATE TRIGGER user_gets_dashboards AFTER INSERT ON users BEGIN
            INSERT INTO dashboards (tenant_id, user_id, name, kind, is_default, created_at) VALUES
                (NEW.tenant_id, NEW.id, 'Übersicht', 'grid', 1, strftime('%Y-%m-%dT%H:%M:%fZ', 'now')),
                (NEW.tenant_id, NEW.id, 'Statistik', 'statistik', 0, strftime('%Y-%m-%dT%H:%M:%fZ', 'now'));
        END;
        INSERT INTO dashboards (tenant_id, user_id, name, kind, is_default, created_at)
            SELECT users.tenant_id, users.id, start.name, start.kind, start.is_default,
                   strftime('%Y-%m-%dT%H:%M:%fZ', 'now')
            FROM users, (SELECT 'Übersicht' AS name, 'grid' AS kind, 1 AS is_default
                         UNION ALL SELECT 'Statistik', 'statistik', 0) AS start
            WHERE NOT EXISTS (SELECT 1 FROM dashboards WHERE dashboards.user_id = users.id
                              AND dashboards.tenant_id = users.tenant_id)
            ORDER BY users.id, start.is_default DESC;
        )sql",
        // What a numbered offer or invoice was issued as: the document, and the studio's branding then,
        // kept once for all the documents issued under it (its images would otherwise be kept with each).
        R"sql(
        CREATE TABLE issued_brandings (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            digest TEXT NOT NULL,
            branding TEXT NOT NULL,
            UNIQUE (tenant_id, digest));
        ALTER TABLE invoices ADD COLUMN issued_form TEXT;
        ALTER TABLE invoices ADD COLUMN issued_branding_id INTEGER REFERENCES issued_brandings(id);
        )sql",
        // The refresh token that a rotation answered with last, so that a resend of the rotation ends that
        // pair, which never reached its client; and beside each refresh token the access token issued with it.
        R"sql(
        ALTER TABLE refresh_tokens ADD COLUMN answered_with TEXT;
        ALTER TABLE refresh_tokens ADD COLUMN issued_with_access TEXT;
        )sql",
        // The earlier versions of an offer sent again, each as it went out; whether a sent offer holds
        // saved changes not sent yet; the key behind the studio's own address of such an offer's PDF.
        R"sql(
        CREATE TABLE sent_versions (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            invoice_id INTEGER NOT NULL REFERENCES invoices(id) ON DELETE CASCADE,
            issued_form TEXT NOT NULL,
            issued_branding_id INTEGER REFERENCES issued_brandings(id),
            sent_at TEXT NOT NULL);
        ALTER TABLE invoices ADD COLUMN unsent_changes INTEGER NOT NULL DEFAULT 0;
        INSERT INTO server_keys (name, value) VALUES ('working_copy', lower(hex(randomblob(32))));
        )sql",
        // A plan invoice that the server's clock could not number, once for each reason it was refused:
        // what the notification bell tells the studio of, in the words it was told then.
        R"sql(
        CREATE TABLE numbering_notices (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            tenant_id INTEGER NOT NULL REFERENCES tenants(id),
            invoice_id INTEGER NOT NULL REFERENCES invoices(id) ON DELETE CASCADE,
            reason TEXT NOT NULL,
            text TEXT NOT NULL,
            created_at TEXT NOT NULL,
            UNIQUE (invoice_id, reason));
        )sql",
        // The version of an offer its customer accepted, as their link showed it then: what is billed.
        R"sql(
        ALTER TABLE invoices ADD COLUMN accepted_form TEXT;
        )sql",
    };
    return steps;
}

} // namespace KeldoraServer
